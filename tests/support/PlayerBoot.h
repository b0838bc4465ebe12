#pragma once
// Scene tests start the game as the player does, then switch to their scene
// through the scene loader as the map would.
#include <gtest/gtest.h>

#include "content/Content.h"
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

// Steps a frame, then frames until no switch runs (ten seconds at most).
inline void StepUntilSwitched(float frame = 1.0f / 60.0f) {
  engine::World::Step(frame);
  for (int i = 0; i < 600 && QEV::SceneManagement::SceneLoaderBase::IsLoadingLevel(); ++i) engine::World::Step(frame);
}

}  // namespace contenttest
