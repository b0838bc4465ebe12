#pragma once
// Scene tests start the game as the player does, then switch to their scene
// through the scene loader as the map would.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "engine/gui/Gui.h"
#include "engine/input/Pointer.h"
#include "engine/objects/World.h"
#include "engine/platform/Startup.h"
#include "engine/scenes/SceneManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/QEVSettings.h"

namespace contenttest {

// Content, settings, the start-up entries and the start scene; the start
// scene's own switch to the first scene is then under way.
inline void BootAsThePlayer() {
  content::RegisterAll();
  QEV::QEVSettings::settings();
  engine::Startup::Run(engine::StartupPhase::BeforeSceneLoad);
  ASSERT_TRUE(engine::SceneManager::LoadScene(0));
  engine::Startup::Run(engine::StartupPhase::AfterSceneLoad);
}

// A child closes the test interstitial that holds a switch: a tap on its
// close button (a button of the GUI pass). Gives whether one was up.
inline bool TapTestAdClose() {
  for (const engine::GuiControl& c : engine::Gui::lastControls()) {
    if (c.kind != engine::GuiControlKind::Button || !c.interactable || c.text.find("Close") == std::string::npos)
      continue;
    engine::Pointer::Tap({c.screenRect.x + c.screenRect.width / 2, c.screenRect.y + c.screenRect.height / 2});
    return true;
  }
  return false;
}

// Steps a frame, then frames until no switch runs (ten seconds at most),
// closing a test interstitial on the way.
inline void StepUntilSwitched(float frame = 1.0f / 60.0f) {
  engine::World::Step(frame);
  for (int i = 0; i < 600 && QEV::SceneManagement::SceneLoaderBase::IsLoadingLevel(); ++i) {
    if (i % 30 == 29) TapTestAdClose();
    engine::World::Step(frame);
  }
}

}  // namespace contenttest
