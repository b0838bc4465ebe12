/*
 * Runs one sound at a time on an engine source and takes care of how it ends. Play gives a single
 * clip to the source and has a monitor wait for its end, or starts a sequence routine that steps
 * pauses, clips and repetitions. Both lead to CompleteStream, which goes through Stop and then
 * calls the completion listeners, whereas a direct Stop leaves those uncalled. Fades are a
 * separate routine that moves volume_self. The sequence and fade routines reach the stream through
 * weak pointers, and the sequence reads `playing` and `paused` at each step.
 */
#include "audio/AudioStream.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "audio/AudioControllerBase.h"
#include "audio/AudioHandler.h"
#include "audio/AudioStreamContainer.h"
#include "audio/WaitForEndAudio.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "engine/routines/RoutineScheduler.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/utils/Utils.h"
#include "framework/settings/QEVSettings.h"

namespace QEV::Audio {

namespace {

bool DebugLog() { return QEVSettings::settings().audio_controller_debug; }

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // The cast to unsigned char is needed because tolower is undefined for negative char
           // values other than EOF.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// A pitch that stands still would make every length endless; such a sound
// is measured as if it played at normal speed.
float SafePitch(float pitch) {
  const float magnitude = std::fabs(pitch);
  return magnitude < 1e-6f ? 1.0f : magnitude;
}

}  // namespace

// Steps a sequence: pause before each clip, the clip to its end, repetitions.
class AudioSequenceStream final : public engine::Enumerator {
 public:
  AudioSequenceStream(const std::shared_ptr<AudioStream>& owner, std::vector<engine::Ref<engine::AudioClip>> clipList,
                      std::vector<float> pauses, float fullLength, int runs)
      : stream(owner), clips(std::move(clipList)), intervals(std::move(pauses)), length(fullLength), repeats(runs) {}

  bool MoveNext() override {
    std::shared_ptr<AudioStream> s = stream.lock();
    // Stop clears sequence_playing and a later sequence takes its place, so a routine stepped once
    // more after a stop ends here without touching the new sound.
    if (!s || !s->playing || s->sequence_playing.get() != this) return false;
    if (!s->src) {
      // The source went with its object: the sound cannot go on.
      s->CompleteStream();
      return false;
    }
    Current_ = engine::NextFrame{};
    // A paused sequence holds: neither its pause nor its next clip runs on.
    if (s->paused) return true;
    if (pauseLeft > 0 || inPause) {
      // The pause is counted in real time for a source that ignores the listener's pause, else in
      // game time.
      pauseLeft -= s->src->ignoreListenerPause() ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
      // Within the clock's tolerance the pause is over: 0.25 s is 15 frames of 1/60 s.
      if (pauseLeft > engine::Time::kTolerance) return true;
      inPause = false;
    }
    // The first pass may find the clips used up and rewind; the second then begins the next run in
    // the same step. With clips A and B, intervals {0.5} and repeats 2, the steps go: pause, A, B,
    // rewind with repeats 1 and pause, A, B, complete. An endless sequence with neither clips nor
    // intervals leaves the loop and tries again next frame instead of spinning.
    for (int guard = 0; guard < 2; ++guard) {
      if (delayNow && index < static_cast<int>(intervals.size())) {
        // Even an interval of 0 returns here once, so its clip starts one step later.
        delayNow = false;
        pauseLeft = intervals[index];
        inPause = true;
        return true;
      }
      if (index < static_cast<int>(clips.size())) {
        // A null clip is passed over at the cost of one step, since Current_ is still NextFrame.
        if (clips[index]) {
          s->src->SetClip(clips[index]);
          s->src->Play();
          Current_ = std::make_shared<WaitForEndAudio>(s);
        }
        ++index;
        delayNow = true;
        return true;
      }
      if (repeats == 0 || repeats == 1) {
        s->CompleteStream();
        return false;
      }
      if (repeats > 1) --repeats;
      index = 0;
      delayNow = true;
    }
    return true;
  }
  engine::Yield Current() const override { return Current_; }
  void Reset() override {
    index = 0;
    delayNow = true;
  }

  // Weak, because the stream owns this object through sequence_playing and a shared pointer back
  // would form an ownership cycle.
  std::weak_ptr<AudioStream> stream;
  std::vector<engine::Ref<engine::AudioClip>> clips;
  // intervals[i] is the pause before clips[i]; clips past the end of this list start without one.
  std::vector<float> intervals;
  float length = 0;
  // Runs left, the current one included: 0 and 1 both end after this run, a negative number
  // repeats without end. SetLoops may change it while the sequence plays.
  int repeats = 0;
  int index = 0;
  bool delayNow = true;

 private:
  engine::Yield Current_;
  float pauseLeft = 0;
  bool inPause = false;
};

namespace {
// Streams on caller-owned sources, so a new start on the same source can stop
// the old one whichever group it played in.
std::vector<std::weak_ptr<AudioStream>>& CallerOwnedStreams() {
  static std::vector<std::weak_ptr<AudioStream>> streams;
  return streams;
}
}  // namespace

std::shared_ptr<AudioStream> AudioStream::Create(AudioStreamContainer* container, engine::AudioSource* source) {
  auto stream = std::make_shared<AudioStream>(container, source);
  if (container) container->BindStream(stream);
  // A source outside the group's own object counts as the caller's and is recorded for
  // StopStreamsOn. Expired entries are purged first, so the list does not grow with every sound.
  if (container && source && !stream->IsAttachedTo(container->src_parent.get())) {
    auto& owned = CallerOwnedStreams();
    std::erase_if(owned, [](const std::weak_ptr<AudioStream>& w) { return w.expired(); });
    owned.push_back(stream);
  }
  return stream;
}

void AudioStream::StopStreamsOn(const engine::AudioSource* source) {
  if (!source) return;
  // Stopping runs listeners, which may create streams and so change the list. The matches are
  // therefore collected first and kept alive by shared pointers.
  std::vector<std::shared_ptr<AudioStream>> live;
  for (const auto& weak : CallerOwnedStreams())
    if (auto s = weak.lock(); s && s->playing && s->src.get() == source) live.push_back(s);
  for (const auto& s : live) s->Stop();
}

AudioStream::AudioStream(AudioStreamContainer* owner, engine::AudioSource* source) : src(source), container(owner) {}

AudioStream::~AudioStream() = default;

// With a time scale of 0.5, a pitch of 1.2 becomes 0.6 on a source that follows the time scale and
// stays 1.2 on another.
float AudioStream::EffectivePitch(float pitch) const {
  return FollowsTimeScale() ? pitch * engine::Time::timeScale() : pitch;
}

bool AudioStream::FollowsTimeScale() const {
  return container && container->HandleTimeScale() && src && !src->ignoreListenerPause();
}

PlayingSound AudioStream::Play(AudioHandler& request, bool single) {
  if (!src) {
    LogClip("Play is called on null AudioSource", true);
    return PlayingSound::Empty;
  }
  // A fade still running belongs to the sound before: the new one takes its
  // own volume below.
  StopFade();
  OnComplete = std::move(request.complete_action);
  request.complete_action.clear();
  OnStop.Clear();
  // Must come before SetPitch: FollowsTimeScale reads this flag to decide whether the time scale
  // applies.
  src->SetIgnoreListenerPause(request.ignore_pause);
  src->SetOutputAudioMixerGroup(request.mixer_group);
  SetPitch(request.pitch);
  src->SetMute(container && container->IsMuted());
  // Must be set before the sequence starts, as a step on a stream that is not playing ends the
  // routine.
  playing = true;
  paused = false;
  SetVolume(request.volume);
  if (single) {
    src->SetLoop(request.loop);
    src->SetClip(request.audio_clips.empty() ? engine::Ref<engine::AudioClip>() : request.audio_clips.front());
    src->Play();
    // A looping clip has no end to wait for; SetLoops starts the monitor if the loop is turned off
    // later.
    if (!request.loop) StartEndMonitor();
    LogClip("Play");
  } else {
    src->SetLoop(false);
    src->SetTime(0);
    // Stored before the routine starts, since MoveNext gives up unless sequence_playing is the
    // very object being stepped. The stream must already be owned by a shared pointer, as Create
    // arranges.
    sequence_playing = std::make_shared<AudioSequenceStream>(shared_from_this(), request.audio_clips,
                                                             request.intervals, request.CalculateFullLength(),
                                                             request.repeats);
    std::shared_ptr<AudioSequenceStream> sequence = sequence_playing;
    if (DebugLog()) {
      std::vector<std::string> names;
      for (const auto& clip : request.audio_clips) names.push_back(clip ? clip->name() : "null");
      engine::Log::Debug("Playing sequence " + Utils::ConvertToString(names));
    }
    RoutineHandler::Start(engine::EnumeratorPtr(sequence), false);
  }
  return PlayingSound(shared_from_this());
}

void AudioStream::SetVolume(float volume) {
  // The sound's own volume is kept apart from the group's factor, so the group can apply a new
  // factor later. A group volume of 0.5, a multiplier of 0.8 and a sound at 0.5 put the source at
  // 0.2.
  volume_self = volume;
  if (src) src->SetVolume((container ? container->VolumeMultiplierForStreams() : 1.0f) * volume);
}

void AudioStream::SetPitch(float pitch) {
  pitch_self = pitch;
  if (src) src->SetPitch(EffectivePitch(pitch));
}

void AudioStream::SetLoops(int repetitions) {
  if (sequence_playing) {
    sequence_playing->repeats = repetitions;
    if (src) src->SetLoop(false);
    return;
  }
  if (!src) return;
  // A negative count loops and drops the end monitor, so the sound no longer completes by itself.
  // 0 and 1 both let the clip play to its end; StartEndMonitor does nothing if a monitor is
  // already running.
  if (repetitions < 0) {
    src->SetLoop(true);
    StopEndMonitor();
  } else if (repetitions <= 1) {
    src->SetLoop(false);
    StartEndMonitor();
  } else {
    // The loop state stays as it was: a looping source left without its end
    // monitor would play for ever.
    LogClip("Set repetitions not supported for started single play. Try set number of repetitions before Start playback.",
            true);
  }
}

void AudioStream::SetOutputMixerGroup(const std::string& group) {
  if (src) src->SetOutputAudioMixerGroup(group);
}

float AudioStream::GetTimeLeft() const {
  if (!playing) return 0.1f;
  if (sequence_playing) return sequence_playing->length;
  if (!src || !src->clip()) return 0.1f;
  // In the seconds the caller's waits count: a source that follows the time
  // scale plays at its own pitch per game second, any other at its source
  // pitch per real second.
  const float pitch = FollowsTimeScale() ? pitch_self : src->pitch();
  // A 10 s clip at 4 s with pitch 2 has (10 - 4) / 2 = 3 s left.
  const float left = (src->clip()->length() - src->time()) / SafePitch(pitch);
  return std::max(0.0f, left);
}

std::string AudioStream::GetClipName() const {
  if (!src || !src->clip()) return "";
  return src->clip()->name();
}

bool AudioStream::IsPlayingClip(const std::string& clip_name, bool searchInWholeSequence) const {
  if (!playing) return false;
  if (searchInWholeSequence && sequence_playing) {
    for (const auto& clip : sequence_playing->clips)
      if (clip && SameName(clip->name(), clip_name)) return true;
    return false;
  }
  return SameName(GetClipName(), clip_name);
}

bool AudioStream::IsAttachedTo(const engine::SceneObject* object) const {
  return src && object && &src->gameObject() == object;
}

void AudioStream::Stop(float fade_duration) {
  // An idle stream has nothing to fade; a fade armed on it would reach the
  // next sound that reuses the stream.
  if (!playing) return;
  // A fade longer than the rest of the sound is shortened: with 2 s left, a 5 s fade takes 2 s. A
  // looping source keeps the full duration.
  if (src && !src->loop()) fade_duration = std::min(fade_duration, GetTimeLeft());
  std::weak_ptr<AudioStream> weak = weak_from_this();
  // With a duration of 0 the callback runs at once and the stream has stopped on return; otherwise
  // it counts as playing until the fade is over.
  SetSmoothVolume(fade_duration, 0, engine::Action([weak] {
                    if (auto s = weak.lock()) s->Stop();
                  }));
}

namespace {
// The shared pointer lives only in the inner block, so the routine does not keep the stream alive
// while it waits for the next frame. The exact comparison with `target` relies on MoveTowards
// landing on that value rather than passing it.
engine::Routine FadeVolume(std::weak_ptr<AudioStream> weak, float target, float speed, engine::Action callback) {
  for (;;) {
    {
      std::shared_ptr<AudioStream> s = weak.lock();
      if (!s) co_return;
      if (s->volume_self == target) {
        // Cleared first: the callback may stop the stream, which would stop this routine.
        s->smooth_volume_change_action = {};
        s.reset();
        if (callback) callback();
        co_return;
      }
      const bool realtime = s->src && s->src->ignoreListenerPause();
      const float delta = realtime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
      s->SetVolume(engine::MoveTowards(s->volume_self, target, speed * delta));
    }
    co_await engine::NextFrame{};
  }
}
}  // namespace

void AudioStream::SetSmoothVolume(float duration, float target, engine::Action callback) {
  // The callback of a fade cut short here is dropped with it, so a new fade begun during
  // Stop(fade_duration) also cancels that stop.
  StopFade();
  target = std::clamp(target, 0.0f, 1.0f);
  if (duration > 0) {
    // From 0.8 to 0.2 in 3 s the speed is 0.2 per second. If the volume is already at the target,
    // the speed is 0 and the routine finishes on its first step.
    const float speed = std::fabs(volume_self - target) / duration;
    smooth_volume_change_action =
        RoutineHandler::Start(FadeVolume(weak_from_this(), target, speed, std::move(callback)), false);
  } else {
    SetVolume(target);
    if (callback) callback();
  }
}

// The caller must hold a shared pointer to the stream, because unbinding one on a caller-owned
// source may release the last other reference. `playing` is cleared before the listeners run, so a
// Stop called from OnStop returns at once.
void AudioStream::Stop() {
  if (!playing) return;
  StopFade();
  if (sequence_playing) {
    // The local pointer keeps the sequence alive while its routine is being stopped.
    std::shared_ptr<AudioSequenceStream> sequence = std::move(sequence_playing);
    sequence_playing.reset();
    RoutineHandler::Stop(engine::EnumeratorPtr(sequence));
  }
  if (container && !IsAttachedTo(container->src_parent.get())) container->UnbindStream(this);
  StopEndMonitor();
  playing = false;
  paused = false;
  if (src) {
    // Logged while the clip is still set, because the line includes its name.
    LogClip("Stopped");
    src->Stop();
    src->SetClip(nullptr);
  } else {
    LogClip("Stop is called on null AudioSource");
  }
  OnStop.InvokeAndClear();
}

void AudioStream::Pause(bool pause) {
  if (!src) {
    LogClip("Pause is called on null AudioSource", true);
    return;
  }
  if (!playing) {
    LogClip("Pause is called on non-playing AudioStream", true);
    return;
  }
  if (paused == pause) return;
  // The flag also holds a sequence between clips, when the source itself has nothing to pause.
  paused = pause;
  if (pause) {
    src->Pause();
  } else {
    src->UnPause();
  }
}

void AudioStream::CompleteStream() {
  if (!playing) return;
  // Kept alive through the stop: the group may drop a caller-owned stream.
  std::shared_ptr<AudioStream> self = shared_from_this();
  Stop();
  LogClip("Completed");
  // Moved out before the calls, so a listener that starts a new sound on this stream cannot alter
  // the list being walked. Each call has its own try block, so a std::exception from one does not
  // keep the others from running.
  std::vector<engine::Action> actions = std::move(OnComplete);
  OnComplete.clear();
  for (const engine::Action& action : actions) {
    try {
      if (action) action();
    } catch (const std::exception& e) {
      Utils::LogException(e, "Audio On Complete");
    }
  }
}

void AudioStream::StartEndMonitor() {
  if (sound_stop_monitor && engine::RoutineScheduler::IsRunning(sound_stop_monitor)) return;
  std::weak_ptr<AudioStream> weak = weak_from_this();
  auto wait = std::make_shared<RoutineHandler::Wait>(engine::Yield(std::make_shared<WaitForEndAudio>(shared_from_this())),
                                                     engine::Action([weak] {
                                                       if (auto s = weak.lock()) {
                                                         // Cleared before completing: Stop calls
                                                         // StopEndMonitor, which would otherwise stop the
                                                         // routine that is running this callback.
                                                         s->sound_stop_monitor = {};
                                                         s->CompleteStream();
                                                       }
                                                     }),
                                                     false);
  sound_stop_monitor = RoutineHandler::Start(engine::EnumeratorPtr(wait), false);
}

void AudioStream::StopEndMonitor() {
  if (sound_stop_monitor) RoutineHandler::Stop(sound_stop_monitor);
  sound_stop_monitor = {};
}

void AudioStream::StopFade() {
  if (smooth_volume_change_action) RoutineHandler::Stop(smooth_volume_change_action);
  smooth_volume_change_action = {};
}

void AudioStream::LogClip(const std::string& msg, bool error) const {
  if (!error && !DebugLog()) return;
  const std::string line = "Audio: " + (src ? src->gameObject().name() : std::string("source is missing")) + " [" +
                           GetClipName() + "] " + msg;
  if (error) {
    engine::Log::Error(line);
  } else {
    engine::Log::Debug(line);
  }
}

}  // namespace QEV::Audio
