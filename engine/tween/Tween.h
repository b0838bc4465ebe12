#pragma once
// Handles to running tweens. A `Tween` is a small value (slot index and
// generation), null by default, passed by value: once its tween has completed
// or been killed, every copy tests false and every call on it does nothing.
//
// Timing: one manager steps every tween at the frame's late hook, with the
// frame's scaled delta (or the unscaled one when the tween ignores the time
// scale). A tween made during a frame starts counting with the next frame, so
// a 1 s tween made before frame 1 (or during frame k) is at its end on frame
// 60 (k + 60) at 60 frames a second, not before.
//
// Targets: a tween made on a component (a transform, a sprite renderer, an
// image...) belongs to it and dies silently with it, as does one linked to an
// object with SetLink: no value or callback reaches a destroyed object.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
class Object;
}

namespace engine::tween {

// Restart: every loop runs from the start; YoYo: every other loop runs back.
enum class LoopType : uint8_t { Restart, YoYo };

class Tween {
 public:
  Tween() = default;

  // Still running (or paused): not yet completed or killed.
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }
  // Active and not paused.
  bool IsPlaying() const;
  bool operator==(const Tween&) const = default;

  // Set-up, before the tween starts. Each returns the same handle.
  Tween SetEase(Ease ease) const;
  // `loops` runs in all; -1 loops for ever.
  Tween SetLoops(int loops, LoopType type = LoopType::Restart) const;
  // Seconds to wait before the start (in the tween's own time).
  Tween SetDelay(float seconds) const;
  // True: real time, running on while the time scale is 0.
  Tween SetIgnoreTimeScale(bool ignore = true) const;
  // The duration given was a speed in units per second: the length comes
  // from the distance when the tween starts (moves and paths).
  Tween SetSpeedBased(bool speedBased = true) const;
  Tween SetId(std::string id) const;
  // The tween dies with this object too.
  Tween SetLink(const Object* object) const;
  // When it starts (after its delay), after each step, and at its end.
  Tween OnStart(std::function<void()> callback) const;
  Tween OnUpdate(std::function<void()> callback) const;
  Tween OnComplete(std::function<void()> callback) const;

  void Pause() const;
  void Play() const;
  // Ends it now; with `complete` it first jumps to its end (and calls back).
  void Kill(bool complete = false) const;
  // Jumps to the end and calls OnComplete; endless loops are just killed.
  void Complete() const;

  // Seconds of one loop (for speed-based tweens, known once started).
  float Duration() const;
  // Seconds run so far, loops included, delay excluded.
  float Elapsed() const;

 protected:
  friend struct Access;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// A timeline of tweens and callbacks that runs as one tween. Tweens added to
// it stop running on their own; set them up before adding them: their delays
// and finite loops count inside the sequence (endless loops and speed-based
// lengths do not). Each starts, reading its start value, when the timeline
// reaches it; callbacks run when the timeline passes their position. The
// timeline runs in linear time, and the whole sequence dies silently when the
// target of any of its tweens dies. Killing or pausing by target reaches a
// sequence through the targets of its tweens.
class Sequence : public Tween {
 public:
  Sequence() = default;

  // After everything added so far.
  Sequence Append(Tween tween) const;
  // At the same position as the last tween or callback added.
  Sequence Join(Tween tween) const;
  // At `position` seconds from the sequence's start.
  Sequence Insert(float position, Tween tween) const;
  Sequence AppendInterval(float seconds) const;
  Sequence AppendCallback(std::function<void()> callback) const;
  Sequence InsertCallback(float position, std::function<void()> callback) const;

 private:
  friend struct Access;
};

// A new empty sequence.
Sequence NewSequence();
// Calls `callback` after `delay` seconds of real time (or of scaled game
// time with `ignoreTimeScale` false). The handle kills or links it.
Tween DelayedCall(float delay, std::function<void()> callback, bool ignoreTimeScale = true);

// Every tween on this target (a component, or any component of this scene
// object). Return how many tweens they touched.
int Kill(const Object* target, bool complete = false);
int Complete(const Object* target);
int Pause(const Object* target);
int Play(const Object* target);
int KillById(const std::string& id, bool complete = false);
int CompleteById(const std::string& id);

// Every running tween at once (a game pause), and back.
int PauseAll();
int PlayAll();
int KillAll(bool complete = false);
// The tweens that are paused now, in the order they were made.
std::vector<Tween> PausedTweens();
// Every active tween, paused or not.
int ActiveCount();

// Room for this many tweens and sequences before the pool grows.
void SetCapacity(int tweeners, int sequences);

}  // namespace engine::tween
