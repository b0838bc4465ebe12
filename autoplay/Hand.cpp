#include "autoplay/Hand.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Pointer.h"

namespace autoplay {

Hand::Hand(uint64_t seed, Pace pace) : random_(seed), pace_(pace) {}

double Hand::Now() const { return engine::Time::unscaledTimeAsDouble(); }

void Hand::Rest() {
  ++inputs_;
  restUntil_ = Now() + pace_.rest;
}

void Hand::TapAfterPause(const Tappable& target, int level) {
  // 53 random bits give an even draw in [0, 1) that is the same on every
  // platform for one seed.
  const double unit = static_cast<double>(random_() >> 11) * 0x1.0p-53;
  pending_ = target.object;
  pendingLevel_ = level;
  due_ = Now() + pace_.minPause + (pace_.maxPause - pace_.minPause) * unit;
}

void Hand::TapKey(engine::KeyCode key) {
  engine::Input::InjectKeyDown(key);
  engine::Input::InjectKeyUp(key);
  Rest();
}

void Hand::Drag(engine::Vector2 from, engine::Vector2 to, int frames) {
  engine::Pointer::Drag(from, to, frames);
  Rest();
}

bool Hand::busy() const { return waiting() || !engine::Time::Reached(Now(), restUntil_); }

bool Hand::Frame(const ScreenView& view) {
  if (!waiting()) {
    pending_.reset();
    return false;
  }
  if (!engine::Time::Reached(Now(), due_)) return false;
  const Tappable* target = view.Find(pending_.get());
  pending_.reset();
  if (!target || !target->tappable()) return false;
  engine::Pointer::Tap(target->centre);
  lastTapped_ = target->name;
  lastTappedLevel_ = pendingLevel_;
  Rest();
  return true;
}

}  // namespace autoplay
