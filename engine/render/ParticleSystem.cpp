/*
 * Runs a playback clock per system, with no particle simulation. Play, Pause, Stop and Clear pass
 * a small action to ForSubtree, which applies it to this system or to the systems found walking
 * down from its transform. Update advances the clock only while playing, then wraps or stops it.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"

namespace engine {
namespace {

template <class Fn>
void VisitSystems(Transform& t, Fn& fn) {
  for (ParticleSystem* system : t.gameObject().GetComponents<ParticleSystem>()) fn(*system);
  for (int i = 0; i < t.childCount(); ++i) VisitSystems(*t.GetChild(i), fn);
}

}  // namespace

template <class Fn>
void ParticleSystem::ForSubtree(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  VisitSystems(transform(), fn);
}

// NaN, infinity and negatives become 0, so Update never compares against them.
void ParticleSystem::SetDuration(float seconds) { duration_ = std::isfinite(seconds) && seconds > 0 ? seconds : 0; }

void ParticleSystem::Play(bool withChildren) {
  ForSubtree(withChildren, [](ParticleSystem& s) {
    if (s.state_ == State::Playing) return;
    // Only a stopped system restarts at 0; a paused one resumes where it was, yet both raise the
    // count.
    if (s.state_ == State::Stopped) s.time_ = 0;
    s.state_ = State::Playing;
    ++s.playCount_;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForSubtree(withChildren, [](ParticleSystem& s) {
    if (s.state_ == State::Playing) s.state_ = State::Paused;
  });
}

void ParticleSystem::Stop(bool withChildren) {
  ForSubtree(withChildren, [](ParticleSystem& s) {
    s.state_ = State::Stopped;
    s.time_ = 0;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSubtree(withChildren, [](ParticleSystem& s) { s.particleCount_ = 0; });
}

void ParticleSystem::Emit(int count) {
  if (count > 0) particleCount_ += count;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake_) Play(false);
}

void ParticleSystem::OnDisable() {
  Stop(false);
  Clear(false);
}

void ParticleSystem::Update() {
  if (state_ != State::Playing) return;
  time_ += Time::deltaTime();
  // The same tolerance as the fixed step: a cycle of whole frames ends on its
  // last frame, not one later through rounding.
  if (time_ + 1e-5f < duration_) return;
  // Wrapping keeps the overshoot: 5.2 s of a 5 s cycle becomes 0.2. A zero duration can't be a
  // divisor, so even a looping system stops at its first update.
  if (loop_ && duration_ > 0) {
    time_ = std::fmod(time_, duration_);
  } else {
    state_ = State::Stopped;
    time_ = 0;
  }
}

}  // namespace engine
