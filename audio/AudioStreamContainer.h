#pragma once
// One audio group: its pooled streams on the persistent object
// "[" + name + "] AudioSources", the saved volume and mute, the solo rule, the
// coupling of pitch to the time scale, volume and mute events, and stop and
// is-playing queries by clip name.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "audio/PlayingSound.h"
#include "engine/core/Event.h"
#include "engine/objects/SceneObject.h"
#include "foundation/events/SafeEvent.h"
#include "framework/settings/AudioGroupSettings.h"

namespace QEV::Audio {

class AudioStream;
using AudioStreamPtr = std::shared_ptr<AudioStream>;

class AudioStreamContainer {
 public:
  // Preference-key prefixes; the group's name is appended.
  static constexpr const char* settings_volume_pref = "qevgroupvolume";
  static constexpr const char* settings_muted_pref = "qevgroupmuted";

  // A hook asked with a sound name (none standing for any sound) and a
  // counter that it may raise.
  using CounterCallback = engine::Event<const std::optional<std::string>&, int&>;

  // The group at `index` of the project settings: its name, solo rule, and
  // the volume and mute read from the preferences. Its scene object is made
  // at once and survives scene loads.
  AudioStreamContainer(int index, const AudioGroupSettings& settings);
  AudioStreamContainer(const AudioStreamContainer&) = delete;
  AudioStreamContainer& operator=(const AudioStreamContainer&) = delete;

  // The user volume (0..1); with `save_prefs` it is written and a save asked.
  void SetVolume(float volume, bool save_prefs = false);
  float Volume() const { return volume; }
  void Volume(float value) { SetVolume(value, false); }

  void Mute(bool param, bool save_prefs = false);
  bool IsMuted() const { return mute; }
  bool IsMusicLike() const { return group_settings.isMusicLike; }
  // volume × volume_multiplier.
  float VolumeMultiplierForStreams() const { return volume * group_settings.volume_multiplier; }

  bool Solo() const { return solo_playing; }
  void Solo(bool solo) { solo_playing = solo; }
  bool HandleTimeScale() const { return handle_time_scale; }
  // Stores the flag and puts every live source back to its stream's own pitch.
  void HandleTimeScale(bool handle);

  // Stops every stream playing a clip of that name (any case, anywhere in its
  // sequence); the count as `OnStopSound` left it. An empty name gives 0.
  int StopSound(const std::string& snd_name, float fade_duration = 0);
  void StopSounds(float fade_duration = 0);
  bool IsSoundPlaying(const std::string& snd_name, bool searchInWholeSequence = false);
  bool IsSoundPlayingAny();
  // A new handle on the first stream playing that clip; empty when none.
  PlayingSound GetPlaying(const std::string& snd_name);
  // A new handle per playing stream, in pool order.
  std::vector<PlayingSound> GetAllPlaying();

  // --- used by the streams and requests ---
  // The solo rule, run before every new sound of the group.
  void OnPrepareNewSound();
  // A pooled stream that is free, or a new one on the group's object.
  AudioStreamPtr GetEmpty();
  void BindStream(AudioStreamPtr stream);
  void UnbindStream(const AudioStream* stream);
  void UnbindStream(const AudioStreamPtr& stream) { UnbindStream(stream.get()); }

  // The group's scene object (remade if something destroyed it).
  engine::SceneObject* Parent();

  std::string stream_type_name;
  AudioGroupSettings group_settings;
  engine::Ref<engine::SceneObject> src_parent;
  std::vector<AudioStreamPtr> elements;
  float volume = 1;
  bool handle_time_scale = false;
  bool mute = false;
  bool solo_playing = false;

  CounterCallback OnSoundPlayingRequest;
  CounterCallback OnStopSound;
  // The effective group volume (volume_multiplier × volume) after a change.
  engine::Event<float> OnGroupVolumeChanged;
  SafeEvent<void(bool)> groupMuted;

 private:
  std::string HookPrefix() const { return "Audio group " + stream_type_name; }
  // Raises a hook; a throwing listener is logged and the counter stays as it was then.
  void Tell(CounterCallback& hook, const std::optional<std::string>& name, int& counter);
  void MakeParent();
};

}  // namespace QEV::Audio
