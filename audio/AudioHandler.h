#pragma once
// A play request: clips and settings gathered through chained setters, then
// started on a stream of its group. Some setters only act before the start;
// the others act on the playing sound after it.
#include <string>
#include <vector>

#include "audio/PlayingSound.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Delegate.h"

namespace QEV::Audio {

class AudioHandler {
 public:
  AudioHandler() = default;
  explicit AudioHandler(std::vector<engine::Ref<engine::AudioClip>> clips);

  // A request for the clips; none logs the error and gives a request without clips.
  static AudioHandler FromClips(const std::vector<engine::Ref<engine::AudioClip>>& clips);
  // Names looked up through the localization; "||" plus seconds is a pause.
  static AudioHandler FromNames(const std::vector<std::string>& names);

  // Refused after the start.
  AudioHandler& Group(int index);
  AudioHandler& AllowDuplicate(bool allowed);
  AudioHandler& Intervals(std::vector<float> intervals);
  AudioHandler& AddIntervals(const std::vector<float>& intervals);
  AudioHandler& IgnorePause(bool ignore);
  // Forwarded to the playing sound after the start.
  AudioHandler& Volume(float volume);
  AudioHandler& Loop(bool loop);
  AudioHandler& Pitch(float pitch);
  AudioHandler& OnComplete(engine::Action action);
  AudioHandler& MixerGroup(const std::string& group);

  bool Loop() const { return loop; }
  PlayingSound Start();
  // Plays on a caller-owned source when it is alive, else on the group's pool.
  PlayingSound Start(engine::AudioSource* source);
  // The expected length when played as a sequence, without the pause after the last clip.
  float CalculateFullLength() const;
  // Nothing is recorded outside the editor.
  void DisableWarning() {}

  bool loop = false;
  float volume = 1;
  int stream_group_id = 0;
  bool duplicates_allowed = true;
  bool ignore_pause = false;
  int repeats = 0;
  float pitch = 1;
  std::vector<float> intervals;
  std::string mixer_group;
  std::vector<engine::Action> complete_action;
  std::vector<engine::Ref<engine::AudioClip>> audio_clips;
  PlayingSound playingSound;

 private:
  bool IsSoundStarted() const { return playingSound.IsPlaying(); }
  bool Refused(const char* label) const;
};

}  // namespace QEV::Audio
