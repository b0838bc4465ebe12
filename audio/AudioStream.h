#pragma once
// One engine sound source of a group and the sound it plays: a single clip on
// the source itself, or a sequence stepped by a routine on the persistent
// runner. Streams are shared: the group's list and every handle hold them.
#include <memory>
#include <string>
#include <vector>

#include "audio/PlayingSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Delegate.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "foundation/events/SafeEvent.h"

namespace QEV::Audio {

class AudioHandler;
class AudioStreamContainer;
class AudioSequenceStream;

class AudioStream : public std::enable_shared_from_this<AudioStream> {
 public:
  // A stream on `source`, bound to `container` (added to its elements).
  static std::shared_ptr<AudioStream> Create(AudioStreamContainer* container, engine::AudioSource* source);
  AudioStream(AudioStreamContainer* container, engine::AudioSource* source);
  // Stops every playing stream on that caller-owned source.
  static void StopStreamsOn(const engine::AudioSource* source);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // Plays the request, in single mode or as a sequence; the handle on it. A
  // fade still running on the stream is cancelled.
  PlayingSound Play(AudioHandler& request, bool single);

  void SetVolume(float volume);
  void SetPitch(float pitch);
  // A sequence takes the remaining runs; a single play loops (< 0) or stops looping.
  void SetLoops(int repetitions);
  void SetOutputMixerGroup(const std::string& group);

  // Seconds the sound still needs, counted as the caller's waits count them:
  // game seconds when the group follows the time scale, else real seconds;
  // 0.1 when not playing.
  float GetTimeLeft() const;
  bool IsSequence() const { return sequence_playing != nullptr; }
  bool IsPlaying() const { return playing; }
  bool IsPaused() const { return paused; }
  std::string GetClipName() const;
  bool IsPlayingClip(const std::string& clip_name, bool searchInWholeSequence) const;
  bool IsAttachedTo(const engine::SceneObject* object) const;
  bool HasCompleteListeners() const { return !OnComplete.empty(); }

  // Fades out over `fade_duration` (cut to the time left) and stops; nothing
  // for a stream that does not play.
  void Stop(float fade_duration);
  // Stops at once and tells the stop listeners.
  void Stop();
  void Pause(bool pause);
  void SetSmoothVolume(float duration, float target, engine::Action callback);
  // Stops and calls the completion listeners once.
  void CompleteStream();

  // The stream's source is alive.
  explicit operator bool() const { return static_cast<bool>(src); }

  // The source pitch for `pitch` under the group's time-scale rule.
  float EffectivePitch(float pitch) const;
  bool FollowsTimeScale() const;

  engine::Ref<engine::AudioSource> src;
  AudioStreamContainer* container = nullptr;
  bool playing = false;
  bool paused = false;
  float volume_self = 1;
  float pitch_self = 1;
  // Completion listeners of the current sound, called in order.
  std::vector<engine::Action> OnComplete;
  SafeEvent<void()> OnStop;
  std::shared_ptr<AudioSequenceStream> sequence_playing;
  engine::RoutineHandle sound_stop_monitor;
  engine::RoutineHandle smooth_volume_change_action;

 private:
  void StartEndMonitor();
  void StopEndMonitor();
  void StopFade();
  void LogClip(const std::string& msg, bool error = false) const;
};

}  // namespace QEV::Audio
