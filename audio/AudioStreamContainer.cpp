/*
 * Keeps the streams of one audio group and applies the group's volume, mute and solo rule to them.
 * A new sound takes an idle stream from GetEmpty, which adds a source to the group's persistent
 * object when none is free; streams on a caller's source join the same list but leave it when
 * stopped. Loops walk a copy of `elements`, since stops and listeners may change the list
 * meanwhile. Stop and is-playing requests also go to hooks, whose listeners can raise the counter
 * for sounds of their own.
 */
#include "audio/AudioStreamContainer.h"

#include <algorithm>
#include <exception>
#include <sstream>

#include "audio/AudioControllerBase.h"
#include "audio/AudioStream.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/utils/Utils.h"

namespace QEV::Audio {
namespace {

// Inside the editor only: more pooled streams than this hint at a leak.
constexpr size_t kStreamWarningCount = 15;

// Shortest form, so a fade of 0 reads "0" and not "0.000000".
std::string Format(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

}  // namespace

AudioStreamContainer::AudioStreamContainer(int index, const AudioGroupSettings& settings)
    : stream_type_name(AudioGroupSettings::GetDefaultNameGroup(index)), group_settings(settings) {
  // The preference keys end in the group's name, so a renamed group starts again with the
  // defaults: volume 1 and not muted.
  solo_playing = group_settings.isSoloGroup;
  volume = engine::Prefs::GetFloat(settings_volume_pref + stream_type_name, 1.0f);
  mute = engine::Prefs::GetInt(settings_muted_pref + stream_type_name, 0) == 1;
  MakeParent();
}

void AudioStreamContainer::MakeParent() {
  engine::SceneObject* parent = engine::SceneObject::Create("[" + stream_type_name + "] AudioSources");
  engine::DontDestroyOnLoad(parent);
  src_parent = parent;
}

engine::SceneObject* AudioStreamContainer::Parent() {
  // Streams left from a destroyed object are not attached to the new one, so GetEmpty will not
  // hand them out again.
  if (!src_parent) MakeParent();
  return src_parent.get();
}

void AudioStreamContainer::SetVolume(float value, bool save_prefs) {
  if (save_prefs) {
    engine::Prefs::SetFloat(settings_volume_pref + stream_type_name, value);
    NextFrameCall::SavePrefs();
  }
  // The preference holds the plain value, while sources and listeners get the multiplied one. With
  // a multiplier of 0.5, a value of 0.8 and a stream at 0.5, listeners receive 0.4 and the source
  // is set to 0.2.
  const float effective = group_settings.volume_multiplier * value;
  for (const auto& stream : std::vector(elements))
    if (stream && stream->src) stream->src->SetVolume(effective * stream->volume_self);
  // Raised before the store, so a listener still reads the previous Volume().
  Utils::Guarded(HookPrefix(), [&] { OnGroupVolumeChanged.Invoke(effective); });
  volume = value;
}

void AudioStreamContainer::Mute(bool param, bool save_prefs) {
  // Stored before the walk, so a sound started from now on reads the new state through IsMuted.
  // The volume is left alone and needs no restoring after a mute.
  mute = param;
  if (save_prefs) {
    engine::Prefs::SetInt(settings_muted_pref + stream_type_name, param ? 1 : 0);
    NextFrameCall::SavePrefs();
  }
  for (const auto& stream : std::vector(elements))
    if (stream && stream->src) stream->src->SetMute(param);
  groupMuted.Invoke(param);
}

void AudioStreamContainer::HandleTimeScale(bool handle) {
  handle_time_scale = handle;
  for (const auto& stream : std::vector(elements))
    if (stream && stream->src) stream->src->SetPitch(stream->pitch_self);
}

void AudioStreamContainer::Tell(CounterCallback& hook, const std::optional<std::string>& name, int& counter) {
  Utils::Guarded(HookPrefix(), [&] { hook.Invoke(name, counter); });
}

// Stops walk a snapshot: a stopped stream on a caller's source leaves
// `elements` while the walk goes on.
int AudioStreamContainer::StopSound(const std::string& snd_name, float fade_duration) {
  if (snd_name.empty()) return 0;
  AudioControllerBase::LogMessage("StopSound " + snd_name + " with fade " + Format(fade_duration));
  int count = 0;
  for (const auto& stream : std::vector(elements)) {
    if (stream && stream->IsPlayingClip(snd_name, true)) {
      // With a fade above 0 the stream is still playing when the count is returned; it is counted
      // because its stop has been ordered.
      stream->Stop(fade_duration);
      ++count;
    }
  }
  // Listeners get the count by reference and may add to it: two streams stopped here and one
  // reported by a listener give 3.
  Tell(OnStopSound, snd_name, count);
  return count;
}

void AudioStreamContainer::StopSounds(float fade_duration) {
  const auto snapshot = elements;
  for (const auto& stream : snapshot)
    if (stream) stream->Stop(fade_duration);
  int count = static_cast<int>(snapshot.size());
  Tell(OnStopSound, std::nullopt, count);
}

bool AudioStreamContainer::IsSoundPlaying(const std::string& snd_name, bool searchInWholeSequence) {
  if (snd_name.empty()) return false;
  for (const auto& stream : std::vector(elements))
    if (stream && stream->IsPlayingClip(snd_name, searchInWholeSequence)) return true;
  // The hook is asked only when no stream of the group matches, and a listener answers yes by
  // raising the counter above 0.
  int counter = 0;
  Tell(OnSoundPlayingRequest, snd_name, counter);
  return counter > 0;
}

bool AudioStreamContainer::IsSoundPlayingAny() {
  for (const auto& stream : std::vector(elements))
    if (stream && stream->IsPlaying()) return true;
  int counter = 0;
  Tell(OnSoundPlayingRequest, std::nullopt, counter);
  return counter > 0;
}

PlayingSound AudioStreamContainer::GetPlaying(const std::string& snd_name) {
  if (snd_name.empty()) return PlayingSound();
  for (const auto& stream : std::vector(elements))
    if (stream && stream->IsPlayingClip(snd_name, true)) return PlayingSound(stream);
  return PlayingSound();
}

std::vector<PlayingSound> AudioStreamContainer::GetAllPlaying() {
  std::vector<PlayingSound> playing;
  for (const auto& stream : std::vector(elements))
    if (stream && stream->IsPlaying()) playing.emplace_back(stream);
  return playing;
}

void AudioStreamContainer::OnPrepareNewSound() {
  if (!solo_playing) return;
  const auto snapshot = elements;
  int counter = static_cast<int>(snapshot.size());
  for (const auto& stream : snapshot) {
    if (!stream) continue;
    // A sound that someone waits on for completion is spared, because Stop would leave its
    // completion listeners uncalled. The counter starts at the pool size and drops by one for each
    // spared stream: 4 streams with one spared pass 3 to the hook.
    if (stream->HasCompleteListeners()) {
      --counter;
      AudioControllerBase::LogMessage("[" + stream_type_name + "] Sound " + stream->GetClipName() +
                                          " cannot be stopped due to SOLO playback, as it has listeners for OnComplete.",
                                      true);
    } else {
      stream->Stop(0);
    }
  }
  Tell(OnStopSound, std::nullopt, counter);
}

AudioStreamPtr AudioStreamContainer::GetEmpty() {
  engine::SceneObject* parent = Parent();
  for (const auto& stream : std::vector(elements))
    if (stream && stream->IsAttachedTo(parent) && !stream->IsPlaying()) return stream;

  AudioControllerBase::LogMessage("Creating new stream on group " + stream_type_name);
  // Checked before the new stream is added, so the warning first appears when 16 exist and another
  // is needed. The list in the message names only those that are playing.
  if (engine::Application::isEditor() && elements.size() > kStreamWarningCount) {
    std::string message = "Too many [" + std::to_string(elements.size()) + "] sound streams are created for " +
                          stream_type_name +
                          " group.\nIt is recommended to take measures to reduce their number.\n"
                          "List active streams now:\n";
    for (size_t i = 0; i < elements.size(); ++i)
      if (elements[i] && elements[i]->IsPlaying())
        message += std::to_string(i) + ". " + elements[i]->GetClipName() + "\n";
    AudioControllerBase::LogMessage(message, true);
  }
  auto* source = parent->AddComponent<engine::AudioSource>();
  // Create also puts the stream into `elements` through BindStream.
  return AudioStream::Create(this, source);
}

void AudioStreamContainer::BindStream(AudioStreamPtr stream) {
  // Null and already listed streams are ignored, so an entry is held once and a walk does not
  // treat it twice.
  if (!stream || std::find(elements.begin(), elements.end(), stream) != elements.end()) return;
  elements.push_back(std::move(stream));
}

void AudioStreamContainer::UnbindStream(const AudioStream* stream) {
  // This may release the last reference and destroy the stream, so the raw pointer must not be
  // used afterwards unless the caller holds a shared one.
  std::erase_if(elements, [stream](const AudioStreamPtr& s) { return s.get() == stream; });
}

}  // namespace QEV::Audio
