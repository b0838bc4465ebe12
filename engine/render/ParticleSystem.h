#pragma once
// A particle effect as far as game code can see it: playing, paused or
// stopped; a cycle of `duration` seconds of scaled time that repeats when
// looping and ends the playback otherwise; particles emitted by hand; and how
// many times playback started. No particle moves: nothing reads one.
#include "engine/objects/Component.h"

namespace engine {

class ParticleSystem final : public Component {
 public:
  float duration() const { return duration_; }
  // Seconds; negative values are taken as 0.
  void SetDuration(float seconds);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // On: playback starts each time the component becomes active and enabled.
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // The child systems of the object's subtree follow when `withChildren`.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Ends emission; the particles emitted so far stay until cleared.
  void Stop(bool withChildren = true);
  // Removes the particles that exist now.
  void Clear(bool withChildren = true);
  // Adds `count` particles at once (negative counts add none).
  void Emit(int count);

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  bool isStopped() const { return state_ == State::Stopped; }
  bool isEmitting() const { return isPlaying(); }
  // Seconds into the current cycle.
  float time() const { return time_; }
  // Particles emitted since the last Clear.
  int particleCount() const { return particleCount_; }
  // How many times playback started from stopped or paused.
  int playCount() const { return playCount_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  enum class State { Stopped, Playing, Paused };
  template <class Fn>
  void ForSubtree(bool withChildren, Fn fn);

  float duration_ = 5;
  bool loop_ = true;
  bool playOnAwake_ = true;
  State state_ = State::Stopped;
  float time_ = 0;
  int particleCount_ = 0;
  int playCount_ = 0;
};

}  // namespace engine
