/*
 * Keeps the state shared by the audio library and sets it up on first use. Calls that need the
 * listener or the groups reach EnsureInit, directly or through GetGroups, so no start-up call has
 * to come first. Listener calls act on the overall volume and pause, while group calls walk the
 * groups, filtered by their music-like flag where music is treated apart. The scene loader's
 * events clear and set valid_play, which a play request asks for through IsValidPlay before it
 * starts.
 */
#include "audio/AudioControllerBase.h"

#include <memory>
#include <stdexcept>

#include "audio/AudioStreamContainer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/utils/Utils.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/QEVSettings.h"
#include "framework/ui/PauseManager.h"

namespace QEV::Audio {
namespace {

using SceneManagement::SceneLoaderBase;

// owned keeps the groups alive; groups lists the same objects in the same order, so GetGroups can
// hand out plain pointers without giving up ownership.
struct State {
  bool initialised = false;
  std::vector<std::unique_ptr<AudioStreamContainer>> owned;
  std::vector<AudioStreamContainer*> groups;
  bool valid_play = true;
};

// Never destroyed: the groups live until the process ends, and tearing them
// down among the other statics at exit would touch engine objects already gone.
State& state() {
  static State* s = new State;
  return *s;
}

}  // namespace

void AudioControllerBase::EnsureInit() {
  State& s = state();
  if (s.initialised) return;
  s.initialised = true;  // first, so that calls made while setting up do not start over

  s.valid_play = true;
  // Set before the ads line below reads it back: a saved volume of 0 mutes ad sounds too. With
  // nothing saved the volume is 1.
  engine::AudioListener::SetVolume(engine::Prefs::GetFloat(main_volume_pref, 1.0f));
  PauseManager::OnPause += &AudioControllerBase::Pause;
  engine::AudioListener::SetPause(false);
  AdsInterop::SetMutedAdSounds(engine::AudioListener::volume() == 0);

  const auto& settings = QEVSettings::settings().audio_groups;
  for (size_t i = 0; i < settings.size(); ++i) {
    // The position in the settings becomes the group's index, so reordering the settings changes
    // which group an index means. Each container sits on the heap behind its unique_ptr, so the
    // plain pointers stay good when owned grows.
    s.owned.push_back(std::make_unique<AudioStreamContainer>(static_cast<int>(i), settings[i]));
    s.groups.push_back(s.owned.back().get());
  }

  SceneLoaderBase::OnScreenObscured() += &AudioControllerBase::OnSceneTransitionStart;
  SceneLoaderBase::OnLoadProgressChange() += &AudioControllerBase::OnSceneLoadProgressChange;
}

void AudioControllerBase::SetVolume(float volume, bool save_prefs) {
  EnsureInit();
  engine::AudioListener::SetVolume(volume);
  if (save_prefs) engine::Prefs::SetFloat(main_volume_pref, volume);
}

// Unmuting sets full volume, not the level from before: 0.4 becomes 0 and then 1. With save_prefs
// a mute is stored as volume 0, so the next run starts muted.
void AudioControllerBase::Mute(bool main_mute, bool save_prefs) { SetVolume(main_mute ? 0.0f : 1.0f, save_prefs); }

bool AudioControllerBase::IsMuted() {
  EnsureInit();
  return engine::AudioListener::volume() == 0;
}

void AudioControllerBase::Pause(bool param) {
  EnsureInit();
  engine::AudioListener::SetPause(param);
}

void AudioControllerBase::SetSoundsVolume(float volume, bool save_prefs) {
  for (auto* group : GetGroups(false)) group->SetVolume(volume, save_prefs);
}

void AudioControllerBase::SetMusicVolume(float volume, bool save_prefs) {
  for (auto* group : GetGroups(true)) group->SetVolume(volume, save_prefs);
}

void AudioControllerBase::MuteAllStreams(bool mute, bool save_prefs) {
  for (auto* group : GetGroups()) group->Mute(mute, save_prefs);
}

int AudioControllerBase::StopSound(const std::string& snd_name) { return StopSound(snd_name, 0); }

int AudioControllerBase::StopSound(const std::string& snd_name, float fade_duration) {
  int count = 0;
  for (auto* group : GetGroups()) count += group->StopSound(snd_name, fade_duration);
  return count;
}

void AudioControllerBase::ReleaseLeaveMusic() {
  for (auto* group : GetGroups(false)) group->StopSounds(0);
}

AudioStreamContainer* AudioControllerBase::GetGroup(int index) {
  EnsureInit();
  const auto& groups = state().groups;
  try {
    // Thrown only to be caught a few lines down, so a bad index is logged as an exception and the
    // caller gets null, which AudioHandler::Start checks for. With three groups the valid indices
    // are 0 to 2.
    if (index < 0 || static_cast<size_t>(index) >= groups.size())
      throw std::out_of_range("Index " + std::to_string(index) + " was outside the bounds of the " +
                              std::to_string(groups.size()) + " audio groups.");
    return groups[static_cast<size_t>(index)];
  } catch (const std::exception& e) {
    Utils::LogException(e, "Audio Groups are not initialized!");
  }
  return nullptr;
}

const std::vector<AudioStreamContainer*>& AudioControllerBase::GetGroups() {
  EnsureInit();
  return state().groups;
}

// Builds a new list on each call and returns it by value; a range-for over the call keeps it alive
// until the loop ends.
AudioControllerBase::FilterGroups AudioControllerBase::GetGroups(bool music_like) {
  std::vector<AudioStreamContainer*> matching;
  for (auto* group : GetGroups())
    if (group->IsMusicLike() == music_like) matching.push_back(group);
  return FilterGroups(std::move(matching));
}

bool AudioControllerBase::IsSoundPlaying(const std::string& snd_name, bool searchInWholeSequence) {
  for (auto* group : GetGroups())
    if (group->IsSoundPlaying(snd_name, searchInWholeSequence)) return true;
  return false;
}

bool AudioControllerBase::IsValidPlay() {
  EnsureInit();
  State& s = state();
  if (!s.valid_play && !SceneLoaderBase::IsLoadingLevel()) s.valid_play = true;
  return s.valid_play;
}

void AudioControllerBase::LogMessage(const std::string& msg, bool error) {
  if (error) {
    engine::Log::Error("Audio ► " + msg);
  } else if (QEVSettings::settings().audio_controller_debug) {
    engine::Log::Debug("Audio ► " + msg);
  }
}

void AudioControllerBase::OnSceneTransitionStart() {
  // Music plays on through the switch; everything else ends with the old scene.
  for (auto* group : GetGroups(false)) group->StopSounds(0);
  state().valid_play = false;
}

// Exactly 0.5 still blocks and 0.51 lets sounds through, so new sounds may start before the load
// is complete.
void AudioControllerBase::OnSceneLoadProgressChange(float progress) { state().valid_play = progress > 0.5f; }

}  // namespace QEV::Audio
