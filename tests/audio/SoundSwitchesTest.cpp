/*
 * Drives the sound, music and vibration switches and the button click sound through real UI
 * objects, then checks what reaches the audio listener, the groups, the saved preferences and the
 * vibration plugin. A switch that is on means muted or disabled, so a fresh one reads as off. Each
 * switch takes its state when its object is enabled, which is why its type has to be set before
 * that. Vibration goes to a fake plugin that has to exist, with its answers set, before the code
 * under test calls it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/AudioControllerBase.h"
#include "audio/AudioStream.h"
#include "audio/AudioStreamContainer.h"
#include "audio/AudioTestFixture.h"
#include "audio/AudioToggle.h"
#include "audio/ButtonClickSound.h"
#include "audio/StreamGroup.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRaycast.h"
#include "engine/ui/Toggle.h"
#include "foundation/android/FakePlugin.h"
#include "foundation/android/Vibration.h"
#include "framework/ui/PauseManager.h"

namespace audiotest {
namespace {

using engine::SceneObject;
using QEV::Vibration;
using QEV::Audio::AudioControllerBase;
using QEV::Audio::AudioToggle;
using QEV::Audio::ButtonClickSound;

class SoundSwitches : public AudioFixture {
 protected:
  // The object is kept inactive while it is put together, so AudioToggle first wakes with its
  // ToggleType already set. On an active object it would start up with the default type. The
  // switch may hide itself on activation, so callers check activeSelf on the result.
  static AudioToggle* MakeToggle(AudioToggle::Toggles type) {
    SceneObject* object = SceneObject::CreateUI("Switch");
    object->SetActive(false);
    object->AddComponent<engine::Toggle>();
    auto* toggle = object->AddComponent<AudioToggle>();
    toggle->ToggleType = type;
    object->SetActive(true);
    return toggle;
  }
};

TEST_F(SoundSwitches, TheSoundsSwitchMutesTheListenerAndSavesIt) {
  AudioToggle* sounds = MakeToggle(AudioToggle::Toggles::Sounds);
  ASSERT_TRUE(sounds->gameObject().activeSelf());
  EXPECT_FALSE(sounds->toggle->isOn()) << "sounds are on";

  sounds->toggle->Press();
  EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
  // The default of -1 tells a missing key from a saved volume of 0.
  EXPECT_EQ(engine::Prefs::GetFloat("QEVMainVolume", -1), 0.0f);
  sounds->toggle->Press();
  EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
  EXPECT_EQ(engine::Prefs::GetFloat("QEVMainVolume", -1), 1.0f);

  // Enabled again, it reads the state without writing it back.
  sounds->gameObject().SetActive(false);
  AudioControllerBase::Mute(true, false);
  // With the key removed, finding it after the switch is enabled again could only mean that
  // enabling wrote it.
  engine::Prefs::DeleteKey("QEVMainVolume");
  sounds->gameObject().SetActive(true);
  EXPECT_TRUE(sounds->toggle->isOn());
  EXPECT_FALSE(engine::Prefs::HasKey("QEVMainVolume"));
}

TEST_F(SoundSwitches, MusicIsNeverOfferedAndVibrationOnlyWhereThePlatformHasIt) {
  // MakeToggle has just activated the object, so an inactive one here has switched itself off.
  EXPECT_FALSE(MakeToggle(AudioToggle::Toggles::Music)->gameObject().activeSelf());
  engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
  EXPECT_FALSE(MakeToggle(AudioToggle::Toggles::Vibro)->gameObject().activeSelf());

  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  fakes::FakePlugin plugin(Vibration::kNativeClass);
  // The answer is set before the switch is made and pressed, as turning vibration off calls into
  // the plugin.
  plugin.Answer("SetEnabled");
  AudioToggle* vibro = MakeToggle(AudioToggle::Toggles::Vibro);
  ASSERT_TRUE(vibro->gameObject().activeSelf());
  EXPECT_FALSE(vibro->toggle->isOn()) << "vibration is on by default";
  // Pressing turns the switch on, which turns vibration off and saves 0.
  vibro->toggle->Press();
  EXPECT_FALSE(Vibration::IsEnabled());
  EXPECT_EQ(engine::Prefs::GetInt(Vibration::kPrefsKey, -1), 0);
}

TEST_F(SoundSwitches, AMusicSwitchMutesEveryMusicLikeGroup) {
  // The music switch is hidden, but its handler still serves code that uses it.
  AudioToggle* music = MakeToggle(AudioToggle::Toggles::Music);
  // The hidden switch is marked active by hand and its handler called directly, since no press can
  // reach an inactive object.
  music->active = true;
  music->OnValueChanged(true);
  // GetGroups(true) gives the music-like groups and GetGroups(false) the others, so the two loops
  // show that the mute reaches the former and leaves the latter alone.
  for (auto* group : AudioControllerBase::GetGroups(true)) EXPECT_TRUE(group->IsMuted()) << group->stream_type_name;
  for (auto* group : AudioControllerBase::GetGroups(false)) EXPECT_FALSE(group->IsMuted()) << group->stream_type_name;
  EXPECT_EQ(engine::Prefs::GetInt("qevgroupmutedMUSIC", -1), 1);
}

// A 1280 x 720 screen with an event system and a button in its centre.
TEST_F(SoundSwitches, AButtonTappedWhileTheGameIsPausedClicksAndVibrates) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  fakes::FakePlugin plugin(Vibration::kNativeClass);
  plugin.Answer("Vibrate");
  // The clip has to carry the very name that the click component asks for.
  AddClip("Button - Click", 1.0f);
  engine::Screen::SetResolution(1280, 720);
  SceneObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
  SceneObject* canvas = SceneObject::CreateUI("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  SceneObject* button = SceneObject::CreateUI("Button");
  // Passing false keeps the button's local placement, so it sits at the canvas centre, (640, 360),
  // where the tap lands.
  button->transform().SetParent(&canvas->transform(), false);
  // The image gives the raycaster something to hit; without it the tap would find no target.
  button->AddComponent<engine::Image>();
  button->AddComponent<engine::Button>();
  button->AddComponent<ButtonClickSound>();
  ASSERT_FALSE(AudioControllerBase::IsMuted());  // the audio library is up
  QEV::PauseManager::SetPause(true);
  ASSERT_TRUE(engine::AudioListener::pause());

  Frames(1);
  // Nothing plays before the tap, so the sound found afterwards comes from the click.
  EXPECT_FALSE(AudioControllerBase::IsSoundPlaying("Button - Click"));
  engine::Pointer::Tap({640, 360});  // the click comes with the next frame
  Frames(1);
  QEV::Audio::AudioStreamContainer& fx = *AudioControllerBase::GetGroup(static_cast<int>(QEV::Audio::StreamGroup::FX));
  ASSERT_TRUE(AudioControllerBase::IsSoundPlaying("Button - Click"));
  engine::AudioSource* source = nullptr;
  // The group is searched for the stream that plays the click, because the test needs its source
  // to read the play position.
  for (const auto& stream : fx.elements)
    if (stream->IsPlayingClip("Button - Click", false)) source = stream->src.get();
  ASSERT_NE(source, nullptr);
  // The position is compared across six frames, as isPlaying alone would not show that the sound
  // moves on under the pause. The 1 s clip is long enough not to end meanwhile.
  const float before = source->time();
  Frames(6);
  EXPECT_FLOAT_EQ(source->time() - before, 6 * kFrame) << "it ignores the listener pause";
  // The whole call list is compared, so a second vibration or a different argument would fail too.
  EXPECT_EQ(plugin.CallsOf("Vibrate"), (std::vector<fakes::Args>{{fakes::Value(int64_t{20})}}));
}

}  // namespace
}  // namespace audiotest
