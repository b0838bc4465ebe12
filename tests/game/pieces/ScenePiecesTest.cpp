// The pieces that reach the scene: the reload key, the facade's scene
// questions and switch, and the ambience.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "audio/AudioStreamContainer.h"
#include "engine/input/Input.h"
#include "foundation/android/Vibration.h"
#include "framework/scenes/SceneTestSupport.h"
#include "game/pieces/BGSounds.h"
#include "game/pieces/PiecesTestSupport.h"
#include "game/pieces/ReloadSceneOnKeyDown.h"
#include "game/pieces/VantorHelpers.h"

namespace piecestest {
namespace {

using QEV::Scenes;
using QEV::VantorHelpers;
using QEV::Audio::AudioController;
using QEV::Audio::StreamGroup;

// BuildRoom takes no arguments, so the count it raises and the key it hands out live here. The
// test sets both before it loads a room.
int builds = 0;
engine::KeyCode roomKey = engine::KeyCode::R;

// Runs once for each load of a room, which makes builds the number of loads.
void BuildRoom() {
  ++builds;
  engine::SceneObject::Create("Dev")->AddComponent<QEV::ReloadSceneOnKeyDown>()->reloadKey = roomKey;
}

TEST_F(PiecesTest, TheReloadKeyLoadsTheActiveSceneAgainAndNoOtherKeyDoes) {
  // The second key shows that the component goes by its reloadKey field. Each key gets a scene
  // name of its own, so the name check also proves that the active scene is the one reloaded.
  for (engine::KeyCode key : {engine::KeyCode::R, engine::KeyCode::F5}) {
    roomKey = key;
    builds = 0;
    const std::string scene = key == engine::KeyCode::R ? "Room" : "OtherRoom";
    engine::SceneManager::Register(scene, &BuildRoom);
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    ASSERT_EQ(builds, 1);
    Frames(1);

    // Another key pressed and released must leave the scene alone.
    engine::Input::InjectKeyDown(engine::KeyCode::Space);
    engine::Input::InjectKeyUp(engine::KeyCode::Space);
    Frames(2);
    EXPECT_EQ(builds, 1);

    engine::Input::InjectKeyDown(key);
    Frames(1);  // down this frame: the scene loads again at the frame's end
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
    // The key is still held. Reacting to held keys would load the scene again on each of these
    // frames, although every load makes a new component.
    Frames(3);  // held, not down again
    EXPECT_EQ(builds, 2);
    engine::Input::InjectKeyUp(key);
    Frames(1);
  }
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(PiecesTest, TheCurrentSceneIsTheValueNamedExactlyByTheActiveScene) {
  struct Case {
    std::string scene;
    Scenes value;
  };
  // The match is exact: a lower-case map, a bare number and names outside the enumeration all give
  // None.
  const std::vector<Case> cases = {
      {"Map", Scenes::Map},        {"StairsCutScene", Scenes::StairsCutScene},
      {"map", Scenes::None},       {"STAIRS", Scenes::None},
      {"InitScene", Scenes::None}, {"5", Scenes::None},
  };
  for (const Case& c : cases) engine::SceneManager::Register(c.scene, [] {});
  for (const Case& c : cases) {
    ASSERT_TRUE(engine::SceneManager::LoadScene(c.scene));
    // Cleared for each case, so the message looked for can only come from the call below. It must
    // appear exactly when the result is None.
    log.Clear();
    EXPECT_EQ(VantorHelpers::GetCurrentScene(), c.value) << c.scene;
    EXPECT_EQ(log.Contains("VantorHelpers: the active scene \"" + c.scene + "\" is no Scenes value"),
              c.value == Scenes::None)
        << c.scene;
  }
}

TEST_F(PiecesTest, TheFacadeReadsTheGameSettings) {
  EXPECT_TRUE(VantorHelpers::SoundEnabled());
  EXPECT_TRUE(VantorHelpers::MusicEnabled());
  // Muting music alone changes neither answer; muting the effects turns both off.
  AudioController::MuteStreams(StreamGroup::MUSIC, true);
  EXPECT_TRUE(VantorHelpers::MusicEnabled());  // both follow the sound effects
  AudioController::MuteStreams(StreamGroup::FX, true);
  EXPECT_FALSE(VantorHelpers::SoundEnabled());
  EXPECT_FALSE(VantorHelpers::MusicEnabled());

  AudioController::SetStreamsVolume(0.4f, StreamGroup::FX);
  AudioController::SetStreamsVolume(0.8f, StreamGroup::MUSIC);
  EXPECT_FLOAT_EQ(VantorHelpers::SoundVolume(), 0.4f);
  // The music volume is reported scaled by 0.15, so 0.8 reads as 0.12, while the sound volume
  // comes back as it was set.
  EXPECT_FLOAT_EQ(VantorHelpers::MusicVolume(), 0.8f * 0.15f);

  QEV::Vibration::SetEnabled(false);
  EXPECT_FALSE(VantorHelpers::VibrationEnabled());

  // Wrapped in std::string because any_cast demands the exact stored type; a bare literal would be
  // held as a character pointer and the cast would throw.
  VantorHelpers::AudioPlayer(std::string("player"));
  EXPECT_EQ(std::any_cast<std::string>(VantorHelpers::AudioPlayer()), "player");
}

class ChangeLevelTest : public scenetest::SceneSwitchTest {};

TEST_F(ChangeLevelTest, ChangingTheLevelSwitchesToItsScene) {
  BootToFirstScene();
  VantorHelpers::ChangeLevel(Scenes::Map);
  // The switch is under way as soon as the call returns; Finish then carries it to its end.
  EXPECT_TRUE(scenetest::SceneLoaderBase::IsLoadingLevel());
  ASSERT_TRUE(Finish());
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(VantorHelpers::GetCurrentScene(), Scenes::Map);

  // None starts no switch and leaves only the message.
  VantorHelpers::ChangeLevel(Scenes::None);
  EXPECT_FALSE(scenetest::SceneLoaderBase::IsLoadingLevel());
  EXPECT_TRUE(log.Contains("Switch to None scene is impossible"));
}

TEST_F(PiecesTest, AmbienceLoopsInTheMusicGroupWithoutDoublesAndStopsWhenDisabled) {
  AddClip("wind", 2.0f);
  AddClip("sea", 3.0f);
  // Started by hand before any BGSounds exists. The handle later shows that this very stream plays
  // on, and the group's size of 1 that no second one joined it.
  const QEV::Audio::PlayingSound sea = AudioController::PlaySound("sea", StreamGroup::MUSIC, 0.7f, true);
  auto* music = AudioController::GetGroup(StreamGroup::MUSIC);

  // A sound that plays already goes on as it is: no second stream, no restart.
  auto* shore = Make("Shore")->AddComponent<QEV::BGSounds>();
  // Set after AddComponent and still in time, since the sounds are looked for only after the first
  // frame.
  shore->_sounds = {"sea"};
  Frames(1);
  EXPECT_TRUE(sea.IsPlaying());
  EXPECT_EQ(music->GetAllPlaying().size(), 1u);

  auto* field = Make("Field")->AddComponent<QEV::BGSounds>();
  field->_sounds = {"wind"};
  Frames(1);
  EXPECT_TRUE(Playing("wind", StreamGroup::MUSIC));
  EXPECT_FALSE(Playing("wind", StreamGroup::FX));
  // 300 frames are 5 s, and the clip lasts 2 s, so it could not still be playing without looping.
  Frames(60 * 5);  // looped, past its length
  EXPECT_TRUE(Playing("wind", StreamGroup::MUSIC));

  // Disabling stops the sound within the call, with no frame needed.
  field->SetEnabled(false);
  EXPECT_FALSE(Playing("wind", StreamGroup::MUSIC));
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace piecestest
