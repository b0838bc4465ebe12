#pragma once
// The handle that every start of a sound gives back. Copies share one handle
// object; it goes empty for good when its stream stops, so `handle == nullptr`
// tells whether the sound still plays. As a float it is the time the sound
// still needs; yielded in a routine it waits for the sound's end.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/routines/Routine.h"

namespace QEV::Audio {

class AudioStream;

class PlayingSound {
 public:
  // The routine step behind a handle; shared by every copy of the handle.
  class Step final : public engine::Enumerator, public std::enable_shared_from_this<Step> {
   public:
    std::shared_ptr<AudioStream> stream;
    bool allowWarnings = false;

    // Waits while it has a stream, and while play is not valid once empty.
    bool MoveNext() override;
    engine::Yield Current() const override { return {}; }
    void Reset() override {}
    void Dispose();
    // The stop listener that empties this step.
    engine::Action DisposeAction();
  };

  // The empty handle.
  PlayingSound() = default;
  PlayingSound(std::nullptr_t) {}
  // Takes the stream when it plays; otherwise empty.
  explicit PlayingSound(const std::shared_ptr<AudioStream>& stream);

  // The one empty handle.
  static const PlayingSound Empty;

  // Leaves the stream's stop listeners and forgets the stream.
  void Dispose();

  bool IsPlaying() const;
  bool IsSequence() const;
  // Seconds the sound still needs; 0.1 without a stream.
  float TimeLeft() const;
  operator float() const { return TimeLeft(); }

  // Act on the stream; nothing on an empty handle. A negative volume means 1.
  PlayingSound& Volume(float volume);
  PlayingSound& Pitch(float pitch);
  PlayingSound& MixerGroup(const std::string& group);
  PlayingSound& Loops(int repetitions);
  PlayingSound& Loop(bool loop);
  // On an empty handle the action runs on the next frame.
  PlayingSound& OnComplete(engine::Action action);
  PlayingSound& OnStop(engine::Action action);
  void Stop();
  void Pause(bool paused);

  // The routine step: `co_await handle` waits for the end of the sound.
  engine::EnumeratorPtr AsStep() const;
  operator engine::EnumeratorPtr() const { return AsStep(); }

  const std::shared_ptr<AudioStream>& stream() const;

  // A null handle and a handle without a stream both count as empty.
  bool operator==(const PlayingSound& other) const;
  bool operator==(std::nullptr_t) const { return stream() == nullptr; }
  // True only for a non-empty handle on the same stream.
  bool Equals(const PlayingSound& other) const;
  size_t GetHashCode() const;

 private:
  // Logs the access to a completed stream; true when there is a stream.
  bool Access() const;
  std::shared_ptr<Step> step_;
};

inline const PlayingSound PlayingSound::Empty{};

}  // namespace QEV::Audio

template <>
struct std::hash<QEV::Audio::PlayingSound> {
  size_t operator()(const QEV::Audio::PlayingSound& sound) const { return sound.GetHashCode(); }
};
