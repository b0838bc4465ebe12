// Listeners that unsubscribe, or whose component is disabled, hear nothing
// more, and the listeners beside them still do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/objects/SceneObject.h"
#include "engine/ui/Text.h"
#include "framework/scenes/LoadingDisplay.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/ui/PauseManager.h"

namespace QEV {
namespace {

using SceneManagement::SceneLoaderBase;

// Shared by the two plain functions below, which append in call order. The tests compare the whole
// list, so each counts on finding it empty at its start.
std::vector<std::string> g_heard;
void PauseHeard(bool paused) { g_heard.push_back(paused ? "paused" : "resumed"); }
void ObscuredHeard() { g_heard.push_back("obscured"); }

TEST(Unsubscribe, PauseListeners) {
  std::vector<bool> other;
  PauseManager::OnPause += &PauseHeard;
  PauseManager::OnPause += [&](bool p) { other.push_back(p); };
  PauseManager::SetPause(true);
  // The plain function is removed by its address. The capturing lambda beside it stays, so `other`
  // alone hears the resume.
  PauseManager::OnPause -= &PauseHeard;
  PauseManager::SetPause(false);
  EXPECT_EQ(g_heard, (std::vector<std::string>{"paused"}));
  EXPECT_EQ(other, (std::vector<bool>{true, false}));
}

// The counter reaches 2 because the lambda hears both calls, while the removed function hears only
// the first.
TEST(Unsubscribe, ScreenObscuredListeners) {
  int other = 0;
  SceneLoaderBase::OnScreenObscured() += &ObscuredHeard;
  SceneLoaderBase::OnScreenObscured() += [&] { ++other; };
  SceneLoaderBase::ScreenObscured();
  SceneLoaderBase::OnScreenObscured() -= &ObscuredHeard;
  SceneLoaderBase::ScreenObscured();
  EXPECT_EQ(g_heard, (std::vector<std::string>{"obscured"}));
  EXPECT_EQ(other, 2);
}

TEST(Unsubscribe, ADisabledLoadingDisplayFollowsNoProgressUntilEnabledAgain) {
  engine::SceneObject* object = engine::SceneObject::CreateUI("Percent");
  engine::Text* text = object->AddComponent<engine::Text>();
  auto* percent = object->AddComponent<SceneManagement::LoadingPercent>();
  SceneLoaderBase::ChangeLoadProgress(0.25f);
  EXPECT_EQ(text->text(), "25.0%");

  percent->SetEnabled(false);
  // A display that still listened would write 50.0% here; the old text shows that disabling cut it
  // off.
  SceneLoaderBase::ChangeLoadProgress(0.5f);
  EXPECT_EQ(text->text(), "25.0%");
  object->SetActive(true);
  percent->SetEnabled(true);
  EXPECT_EQ(text->text(), "") << "enabled again: the start state";
  SceneLoaderBase::ChangeLoadProgress(0.75f);
  EXPECT_EQ(text->text(), "75.0%");

  // Deactivating the object ends the subscription just as disabling the component does: full
  // progress leaves 75.0%, and the listener count is 0.
  object->SetActive(false);
  SceneLoaderBase::ChangeLoadProgress(1);
  EXPECT_EQ(text->text(), "75.0%");
  EXPECT_EQ(SceneLoaderBase::OnLoadProgressChange().Count(), 0);
}

}  // namespace
}  // namespace QEV
