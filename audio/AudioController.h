#pragma once
// The game's typed front of the audio library: its three groups by name and
// the PlaySound forms the scenes use. The forms on a caller-owned source give
// the time left; the others give the handle.
#include <string>
#include <vector>

#include "audio/AudioControllerBase.h"
#include "audio/PlayingSound.h"
#include "audio/StreamGroup.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Delegate.h"

namespace QEV::Audio {

class AudioStreamContainer;

class AudioController : public AudioControllerBase {
 public:
  using Clip = engine::Ref<engine::AudioClip>;
  using Clips = std::vector<Clip>;
  using Names = std::vector<std::string>;

  static PlayingSound PlaySound(const Clip& clip, StreamGroup group = StreamGroup::FX, float volume_override = 1,
                                bool loop = false);
  static PlayingSound PlaySound(const std::string& snd_name, StreamGroup group = StreamGroup::FX,
                                float volume_override = 1, bool loop = false);
  static PlayingSound PlaySound(const Clips& clips, StreamGroup group = StreamGroup::FX,
                                const std::vector<float>& intervals = {}, float volume_override = 1,
                                bool loop = false);
  // With `interval` > 0 every name, the first too, waits that long before it plays.
  static PlayingSound PlaySound(const Names& snd_names, StreamGroup group = StreamGroup::FX, float interval = 0,
                                float volume_override = 1, bool loop = false);

  // A null or dead source plays on the group's pool.
  static float PlaySound(const Clip& clip, engine::AudioSource* custom_src, StreamGroup group,
                         float volume_override = 1, bool loop = false, float pitch = 1,
                         engine::Action on_complete = nullptr);
  static float PlaySound(const std::string& snd_name, engine::AudioSource* custom_src,
                         StreamGroup group = StreamGroup::FX, float volume_override = 1, bool loop = false,
                         float pitch = 1, engine::Action on_complete = nullptr);
  static float PlaySound(const Clips& clips, engine::AudioSource* custom_src, StreamGroup group = StreamGroup::FX,
                         const std::vector<float>& intervals = {}, float volume_override = 1, bool loop = false,
                         float pitch = 1, engine::Action on_complete = nullptr);
  static float PlaySound(const Names& snd_names, engine::AudioSource* custom_src,
                         StreamGroup group = StreamGroup::FX, float interval = 0, float volume_override = 1,
                         bool loop = false, float pitch = 1, engine::Action on_complete = nullptr);

  // Throws std::out_of_range for a group outside the groups.
  static AudioStreamContainer* GetGroup(StreamGroup group);
  using AudioControllerBase::GetGroup;

  static void SetStreamsVolume(float volume, StreamGroup group);
  static void SetStreamsVolume(StreamGroup group, float volume);
  // Music or every other group; not saved.
  static void SetStreamsVolume(float volume, bool is_music);
  static float GetStreamVolume(StreamGroup group);
  static float GetGroupVolume(StreamGroup group);
  // Saved.
  static void EnableMusic(bool param);
  static void MuteStreams(StreamGroup group, bool param, bool save_settings = false);
  static int StopSound(const std::string& snd_name, StreamGroup group);
  using AudioControllerBase::StopSound;
  static void Release(StreamGroup group);
  static bool IsSoundPlaying(const std::string& snd_name, StreamGroup group);
  using AudioControllerBase::IsSoundPlaying;

 private:
  static std::vector<float> EveryName(size_t count, float interval);
};

}  // namespace QEV::Audio
