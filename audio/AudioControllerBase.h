#pragma once
// The static heart of the audio library: the groups of the project settings,
// the listener volume and pause, and the rule that drops new sounds while a
// scene switch hides the screen. The first use of any member sets it all up.
#include <string>
#include <vector>

#include "audio/PlayingSound.h"
#include "engine/audio/AudioClip.h"

namespace QEV::Audio {

class AudioHandler;
class AudioStreamContainer;

class AudioControllerBase {
 public:
  static constexpr const char* main_volume_pref = "QEVMainVolume";

  // The groups whose music-like flag equals the given one, in index order;
  // walking it again starts over.
  class FilterGroups {
   public:
    using const_iterator = std::vector<AudioStreamContainer*>::const_iterator;
    explicit FilterGroups(std::vector<AudioStreamContainer*> groups) : groups_(std::move(groups)) {}
    const_iterator begin() const { return groups_.begin(); }
    const_iterator end() const { return groups_.end(); }
    bool empty() const { return groups_.empty(); }
    size_t size() const { return groups_.size(); }

   private:
    std::vector<AudioStreamContainer*> groups_;
  };

  // --- play requests (defined with the requests) ---
  static AudioHandler Play(const std::vector<engine::Ref<engine::AudioClip>>& clips);
  static AudioHandler Play(const std::vector<std::string>& names);
  static PlayingSound PlayVoice(const std::string& snd_name, float volume_override = 1, bool loop = false);
  static PlayingSound PlayMusic(const std::string& name, float volume = 1, bool loop = true);

  // --- the listener ---
  // With `save_prefs` also writes "QEVMainVolume" (saved with the next save).
  static void SetVolume(float volume, bool save_prefs = false);
  static void Mute(bool main_mute, bool save_prefs = false);
  static bool IsMuted();
  static void Pause(bool param);

  // --- the groups ---
  static void SetSoundsVolume(float volume, bool save_prefs = false);
  static void SetMusicVolume(float volume, bool save_prefs = false);
  static void MuteAllStreams(bool mute, bool save_prefs = false);
  static int StopSound(const std::string& snd_name);
  static int StopSound(const std::string& snd_name, float fade_duration);
  // Stops every group that is not music-like.
  static void ReleaseLeaveMusic();
  // The group at that index; an index outside the groups is logged and gives null.
  static AudioStreamContainer* GetGroup(int index);
  static const std::vector<AudioStreamContainer*>& GetGroups();
  static FilterGroups GetGroups(bool music_like);
  static bool IsSoundPlaying(const std::string& snd_name, bool searchInWholeSequence = false);
  // Whether new sounds may start now; heals once no scene is loading.
  static bool IsValidPlay();

  // Errors always, as "Audio ► " + msg; info lines only with `audio_controller_debug`.
  static void LogMessage(const std::string& msg, bool error = false);

 protected:
  AudioControllerBase() = default;

 private:
  static void EnsureInit();
  static void OnSceneTransitionStart();
  static void OnSceneLoadProgressChange(float progress);
};

}  // namespace QEV::Audio
