// The text table of the detected language waits in the start scene and loads
// while the first switch keeps the screen dark, before "MainMenu" shows.
#include <gtest/gtest.h>

#include "BootedPlayer.h"

#include <string>
#include <vector>

#include "app/Player.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LoadableLangText.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "support/TempDataDir.h"

namespace {

using QEV::LocalizationManager;
using QEV::SceneManagement::SceneLoaderBase;

// Boots the player with a Ukrainian system language, for which the game picks Russian, and follows
// the Russian text table through the first switch. After the boot the table is only a waiting
// loadable, and the text is still null. The test then records 240 frames with the scene, the
// number of obscured events and whether the text exists, and looks for the first frame that has
// it.
TEST(FirstSwitchTextTable, TheTableLoadsInTheDarkBeforeTheFirstScene) {
  testsupport::TempDataDir dir;
  engine::LogCapture log;
  // Set before the boot, because the language is expected to be chosen by the time the boot
  // returns.
  engine::Application::SetSystemLanguage(engine::SystemLanguage::Ukrainian);
  ASSERT_NO_FATAL_FAILURE(apptest::BootThePlayer(dir.path() / "data"));

  // Booted in the start scene: the language is ready, its table waits for the switch.
  EXPECT_EQ(QEV::Languages::GetLanguage(), QEV::Language::Russian);
  EXPECT_EQ(LocalizationManager::localization_text(), nullptr);
  ASSERT_TRUE(SceneLoaderBase::FindLoadable<QEV::LoadableLangText>());

  int obscured = 0;
  const engine::Action onObscured([&] { ++obscured; });
  SceneLoaderBase::OnScreenObscured().Add(onObscured);
  struct Frame {
    std::string scene;
    int obscured;
    bool table;
  };
  std::vector<Frame> frames;
  for (int i = 0; i < 240; ++i) {
    engine::World::Step(1.0f / 60.0f);
    frames.push_back({engine::SceneManager::GetActiveScene().name(), obscured,
                      LocalizationManager::localization_text() != nullptr});
  }
  // The listener refers to a local counter, so it is removed before an ASSERT can end the test.
  SceneLoaderBase::OnScreenObscured().Remove(onObscured);

  size_t loaded = 0;
  while (loaded < frames.size() && !frames[loaded].table) ++loaded;
  ASSERT_LT(loaded, frames.size());
  // One obscured event with the start scene still active places the load between full darkness and
  // the change of scene.
  EXPECT_EQ(frames[loaded].obscured, 1);
  EXPECT_EQ(frames[loaded].scene, "InitScene");
  EXPECT_EQ(frames.back().scene, "MainMenu");
  EXPECT_FALSE(SceneLoaderBase::IsLoadingLevel());

  EXPECT_EQ(LocalizationManager::loaded_text_lang(), QEV::Language::Russian);
  EXPECT_EQ(LocalizationManager::GetString("play_btn"), "Играть");
  EXPECT_EQ(LocalizationManager::GetString("quit_dialogue"), "Ты правда хочешь выйти из игры?");
  for (const auto& entry : log.Problems()) ADD_FAILURE() << entry.message;
}

}  // namespace
