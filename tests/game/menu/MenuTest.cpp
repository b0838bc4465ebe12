// The main menu's pieces: the process-wide value store, the mode choice and
// music, the settings facade, and the family loop behind the buttons.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "audio/AudioTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/scenes/SceneManager.h"
#include "game/characters/CharacterTestSupport.h"
#include "game/menu/BufferManagerTwo.h"
#include "game/menu/GameModeController.h"
#include "game/menu/GameSettings.h"
#include "game/menu/MenuPersonController.h"

namespace menutest {
namespace {

using charactertest::Frames;
using charactertest::Playing;
using QEV::BufferManagerTwo;
using Vars = QEV::BufferManagerTwo::Vars;
using QEV::Audio::StreamGroup;

// The store is shared by the whole process and this test runs without a fixture, so it counts on
// Age being unset when it starts and clears the store at its end.
TEST(BufferManagerTwoTest, ReadsAreTypedAndMissingValuesGiveTheTypesDefault) {
  BufferManagerTwo::SetVar("x", 3);
  EXPECT_EQ(BufferManagerTwo::GetVar<int>("x"), 3);
  EXPECT_EQ(BufferManagerTwo::GetVar<std::string>("x"), "");
  EXPECT_EQ(BufferManagerTwo::GetVar<float>("x"), 0.0f) << "an int is no float";
  EXPECT_EQ(std::any_cast<int>(BufferManagerTwo::GetVar("x")), 3);

  // The name now holds text in place of the number. The literal reads back as std::string, and an
  // int read falls back to the caller's -1 instead of the type's 0.
  BufferManagerTwo::SetVar("x", "three");
  EXPECT_EQ(BufferManagerTwo::GetVar<std::string>("x"), "three");
  EXPECT_EQ(BufferManagerTwo::GetVar<int>("x", -1), -1);

  BufferManagerTwo::RemoveVar("x");
  EXPECT_FALSE(BufferManagerTwo::GetVar("x").has_value());
  // Removing a name that is already gone has to be harmless.
  EXPECT_NO_THROW(BufferManagerTwo::RemoveVar("x"));

  // No mode chosen yet: a level reading the age as a number gets 0, not a failure.
  EXPECT_FALSE(BufferManagerTwo::GetVar(Vars::Age).has_value());
  EXPECT_EQ(BufferManagerTwo::GetVar<int>(Vars::Age), 0);
  EXPECT_EQ(BufferManagerTwo::GetVar<int>("Age"), 0);

  // An enum key and its spelled name reach the same entry, so a value stored under Vars::Scores is
  // read back through "Scores".
  BufferManagerTwo::SetVar(Vars::Scores, 12);
  BufferManagerTwo::SetVar(Vars::HighScore, 40);
  EXPECT_EQ(BufferManagerTwo::GetVar<int>("Scores"), 12);
  EXPECT_EQ(BufferManagerTwo::GetVar<int>("HighScore"), 40);
  BufferManagerTwo::RemoveVar(Vars::Scores);
  EXPECT_FALSE(BufferManagerTwo::GetVar(Vars::Scores).has_value());
  BufferManagerTwo::Clear();
  EXPECT_FALSE(BufferManagerTwo::GetVar("HighScore").has_value());
}

// Both scenes are registered with builders that add nothing, so the tests create the menu objects
// they need themselves. Registration comes before LoadScene, which looks the scene up by name.
class MenuTest : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    engine::SceneManager::Register("MainMenu", [] {});
    engine::SceneManager::Register("Other", [] {});
    engine::SceneManager::LoadScene("MainMenu");
  }

  QEV::GameModeController* Modes() {
    return engine::SceneObject::Create("MenuController")->AddComponent<QEV::GameModeController>();
  }

  // A member, so it exists before SetUp runs and covers the whole test.
  engine::LogCapture log;
};

TEST_F(MenuTest, TheModeButtonsStoreZeroAndFiveUnderAge) {
  QEV::GameModeController* modes = Modes();
  modes->SetHardMode();
  EXPECT_EQ(BufferManagerTwo::GetVar<int>("Age"), 5);
  modes->SetEasyMode();
  EXPECT_EQ(BufferManagerTwo::GetVar<int>(Vars::Age), 0);
  // Zero is also what a missing Age reads as, so only has_value tells a stored easy mode from no
  // choice at all.
  EXPECT_TRUE(BufferManagerTwo::GetVar(Vars::Age).has_value());

  // The value outlives the menu.
  modes->SetHardMode();
  engine::SceneManager::LoadScene("Other");
  Frames(2);
  EXPECT_EQ(BufferManagerTwo::GetVar<int>(Vars::Age), 5);
}

TEST_F(MenuTest, TheMenuPlaysOneOfItsTwoLoopsQuietlyAndRunsAtNormalSpeed) {
  AddClip("Loop_1", 47.78f);
  AddClip("Loop_2", 58.04f);
  // Starts from a stopped clock, so the 1 expected below can only come from the controller.
  engine::Time::SetTimeScale(0);
  engine::Random::Seed(3);
  // Draws the number the controller is about to draw, then seeds again so that it gets the same
  // one. This holds as long as the loop choice is the first draw after the seed and uses the same
  // range.
  const std::string expected = "Loop_" + std::to_string(engine::Random::Range(1, 3));
  engine::Random::Seed(3);
  Modes();
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 1);
  ASSERT_TRUE(QEV::Audio::AudioController::IsSoundPlaying(expected, StreamGroup::MUSIC));
  QEV::Audio::PlayingSound music = QEV::Audio::AudioController::GetGroup(StreamGroup::MUSIC)->GetPlaying(expected);
  // 3600 frames at 60 a second are 60 s, more than the longer loop's 58.04 s, so either clip must
  // have wrapped round by then.
  Frames(60 * 60);
  EXPECT_TRUE(music.IsPlaying()) << "looped past its length";
}

TEST_F(MenuTest, TheMusicSwitchMutesTheSoundEffectsToo) {
  EXPECT_TRUE(QEV::GameSettings::IsSoundsEnabled());
  QEV::GameSettings::EnableMusic(false);
  EXPECT_FALSE(QEV::GameSettings::IsSoundsEnabled());
  EXPECT_FALSE(QEV::GameSettings::IsMusicEnabled());
  for (StreamGroup group : {StreamGroup::FX, StreamGroup::VOICE, StreamGroup::MUSIC})
    EXPECT_TRUE(QEV::Audio::AudioController::GetGroup(group)->IsMuted()) << static_cast<int>(group);
  // The link works in both directions: switching the sounds on brings the music back as well.
  QEV::GameSettings::EnableSounds(true);
  EXPECT_TRUE(QEV::GameSettings::IsMusicEnabled());
  EXPECT_FALSE(QEV::Audio::AudioController::GetGroup(StreamGroup::MUSIC)->IsMuted());
}

TEST_F(MenuTest, VolumeListenersHearTheirOwnGroupUntilRemoved) {
  std::vector<std::string> heard;
  // The delegates are kept in named variables because the same ones are handed to -= further down.
  const engine::Delegate<void(float)> sounds = [&](float v) { heard.push_back("fx " + std::to_string(v)); };
  const engine::Delegate<void(float)> music = [&](float v) { heard.push_back("music " + std::to_string(v)); };
  QEV::GameSettings::OnSoundsVolumeChanged += sounds;
  QEV::GameSettings::OnMusicVolumeChanged += music;
  QEV::GameSettings::SetSoundsVol(0.5f);
  QEV::GameSettings::SetMusicVol(0.25f);
  EXPECT_FLOAT_EQ(QEV::GameSettings::GetSoundsVol(), 0.5f);
  EXPECT_FLOAT_EQ(QEV::GameSettings::GetMusicVol(), 0.25f);
  ASSERT_EQ(heard.size(), 2u);
  // std::to_string writes six decimals, as in "fx 0.500000", so just the prefix naming the group
  // is compared.
  EXPECT_EQ(heard[0].substr(0, 3), "fx ");
  EXPECT_EQ(heard[1].substr(0, 6), "music ");

  QEV::GameSettings::OnSoundsVolumeChanged -= sounds;
  QEV::GameSettings::SetSoundsVol(0.7f);
  EXPECT_EQ(heard.size(), 2u);
  QEV::GameSettings::OnMusicVolumeChanged -= music;

  // The switches' own events exist to be listened to but never speak.
  int switches = 0;
  const engine::Delegate<void(bool)> any = [&](bool) { ++switches; };
  QEV::GameSettings::OnSoundsEnabled += any;
  QEV::GameSettings::OnMusicEnabled += any;
  QEV::GameSettings::EnableSounds(false);
  EXPECT_EQ(switches, 0);
}

TEST_F(MenuTest, VibrationIsASavedSwitchWithItsEvent) {
  std::vector<bool> heard;
  const engine::Delegate<void(bool)> listener = [&](bool on) { heard.push_back(on); };
  QEV::GameSettings::OnVibroEnabled += listener;
  QEV::GameSettings::EnableVibro(false);
  EXPECT_FALSE(QEV::GameSettings::IsVibroEnabled());
  QEV::GameSettings::OnVibroEnabled -= listener;
  QEV::GameSettings::EnableVibro(true);
  // The later switch to true came after the listener was removed, so the single false is all it
  // heard.
  EXPECT_EQ(heard, std::vector<bool>{false});
}

// The family of the menu, with lengths of its own.
class FamilyTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    // The clip lengths come out as whole frames at 60 a second, such as 1.2 s = 72 and 1.5 s = 90,
    // which lets the tests check the exact frame of a change.
    papa = charactertest::MakePerson(
        "papa", Controller::kPapaTake, 1.9f,  // 3.8 units in 2 s
        {{"Idle", 2}, {"walk_box", 1}, {"drop_box", 1.2f}, {"walk_box0", 1}, {"take_box", 1.5f}});
    tobrun = charactertest::MakePerson("tobrun", Controller::kTobrunRight, 4, {{"Idle", 1}, {"run", 0.8f}});
    nuka = charactertest::MakePerson("nuka", Controller::kNukaLeft, 4, {{"Idle", 1}, {"run", 0.8f}});
    // No frame runs between adding the controller and giving it its three people, so they are in
    // place when it starts on frame 1.
    controller = engine::SceneObject::Create("MenuController")->AddComponent<Controller>();
    controller->papa = papa;
    controller->tobrun = tobrun;
    controller->nuka = nuka;
  }

  using Controller = QEV::MenuPersonController;
  // Plain pointers to components living in the scene. A test that destroys one of them must not
  // use its pointer afterwards.
  QEV::PersonBase* papa = nullptr;
  QEV::PersonBase* tobrun = nullptr;
  QEV::PersonBase* nuka = nullptr;
  Controller* controller = nullptr;
};

TEST_F(FamilyTest, TheChildrenSetOffAfterWholeSecondsOfRealTimeAndTheFatherCarriesHisBox) {
  engine::Random::Seed(42);
  // Gives 5, 6 or 7 whole seconds, and the second seeding lets the controller draw the same
  // number.
  const int wait = engine::Random::Range(5, 8);
  engine::Random::Seed(42);
  engine::Time::SetTimeScale(0);  // real time: a paused game does not hold the menu

  // The controller starts on frame 1: the father sets off at once, 2 s of walking.
  Frames(1);
  EXPECT_EQ(Playing(*papa), "walk_box");
  EXPECT_EQ(papa->transform().localEulerAngles().y, 0);
  engine::Time::SetTimeScale(1);
  Frames(120);  // arrives on frame 121 and drops the box for 1.2 s (72 frames)
  EXPECT_EQ(Playing(*papa), "drop_box");
  EXPECT_EQ(papa->transform().position(), Controller::kPapaDrop);
  // The drop began on frame 121, so frame 192 is its last and the father turns back on frame 193.
  Frames(71);
  EXPECT_EQ(Playing(*papa), "drop_box");
  Frames(1);
  EXPECT_EQ(Playing(*papa), "walk_box0");
  EXPECT_EQ(papa->transform().localEulerAngles().y, 180);
  // 193 + 120 = 313 is his arrival, and 89 frames more make 402, the last frame of taking the box.
  // The loop begins again on 403.
  Frames(120 + 89);  // back in 2 s (frame 313), then 1.5 s to take the box
  EXPECT_EQ(Playing(*papa), "take_box");
  EXPECT_EQ(papa->transform().position(), Controller::kPapaTake);
  Frames(1);
  EXPECT_EQ(Playing(*papa), "walk_box");

  // The children: `wait` seconds after frame 1, tobrun runs left and nuka right.
  const int setOff = 1 + 60 * wait;
  engine::Time::SetTimeScale(0);
  // The father's part ended on frame 403, so the draw has to be 7: setOff is then 421 and 17
  // frames remain. A draw of 5 or 6 would put setOff at 301 or 361, already past, so a new seed
  // must be picked with this in mind.
  Frames(setOff - 1 - engine::Time::frameCount());
  EXPECT_EQ(Playing(*tobrun), "Idle");
  Frames(1);
  EXPECT_EQ(Playing(*tobrun), "run");
  EXPECT_EQ(Playing(*nuka), "run");
  EXPECT_EQ(tobrun->transform().localEulerAngles().y, 180);
  EXPECT_EQ(nuka->transform().localEulerAngles().y, 0);
  engine::Time::SetTimeScale(1);
  // 28 / 4 = 7 s, which is 420 frames at normal speed.
  Frames(420);  // 28 units at 4 a second
  EXPECT_EQ(tobrun->transform().position(), Controller::kTobrunLeft);
  EXPECT_EQ(nuka->transform().position(), Controller::kNukaRight);
  EXPECT_EQ(Playing(*tobrun), "Idle");
}

TEST_F(FamilyTest, NothingTheLoopStartedOutlivesTheControllerOrTheCharacters) {
  // One frame after his arrival on 121 and well before the drop ends on 193, so the controller
  // goes while a step of the loop is pending.
  Frames(122);  // the father is dropping his box
  ASSERT_EQ(Playing(*papa), "drop_box");
  engine::Destroy(controller);
  // Ten seconds outlast both the rest of the drop and the longest wait of the children, 7 s, so a
  // leftover step of either would show in the positions below.
  Frames(600);
  EXPECT_EQ(Playing(*papa), "drop_box") << "no walk back without the controller";
  EXPECT_EQ(papa->transform().position(), Controller::kPapaDrop);
  EXPECT_EQ(tobrun->transform().position(), Controller::kTobrunRight);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(FamilyTest, AChildLeavingTheSceneStopsTheRunsButNotTheFather) {
  // Frame 60 is before the earliest possible start of the children, frame 301, so tobrun
  // disappears while the wait is still running.
  Frames(60);
  engine::Destroy(&tobrun->gameObject());
  // Twenty seconds cover the longest wait and a full run, 7 s each, so nuka would have left her
  // place had the runs gone on.
  Frames(60 * 20);
  EXPECT_EQ(nuka->transform().position(), Controller::kNukaLeft) << "nuka only follows tobrun";
  EXPECT_NE(Playing(*papa), "Idle");
  // Now the father goes too, in the middle of his loop, and the controller must carry on without
  // logging a problem.
  engine::Destroy(&papa->gameObject());
  Frames(60 * 10);
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace menutest
