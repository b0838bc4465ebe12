/*
 * Turns a strategy's choices into injected pointer and key input, paced in unscaled time.
 * TapAfterPause only stores a target and a due time; Frame, given the current view, looks the
 * target up again once the time has come and taps it where it is then. Keys, drags and TapAt go
 * out at once. Rests and pauses meet in restUntil_, which busy() checks together with a waiting
 * tap.
 */
#include "autoplay/Hand.h"

#include <algorithm>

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

double Hand::Draw() {
  // 53 random bits give an even draw in [0, 1) that is the same on every
  // platform for one seed.
  return static_cast<double>(random_() >> 11) * 0x1.0p-53;
}

void Hand::TapAfterPause(const Tappable& target, int level) {
  const double unit = Draw();
  pending_ = target.object;
  pendingGui_ = target.kind == Tappable::Kind::Gui ? target.name : std::string();
  pendingLevel_ = level;
  // With the default pace a draw of 0.5 gives a pause of 0.4 + 0.6 * 0.5 = 0.7 seconds.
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

void Hand::TapAt(engine::Vector2 point, double rest) {
  // The held press has to end before the tap begins its own press.
  if (holding_) Lift();
  engine::Pointer::Tap(point);
  ++inputs_;
  restUntil_ = Now() + (rest < 0 ? pace_.rest : rest);
}

void Hand::Hold(engine::Vector2 point) {
  // A strategy may call this every frame: an unchanged point sends nothing and counts no input.
  if (holding_ && point == holdPoint_) return;
  if (holding_) {
    engine::Pointer::Move(point);
  } else {
    engine::Pointer::Press(point);
    ++inputs_;
  }
  holding_ = true;
  holdPoint_ = point;
}

void Hand::Lift() {
  if (!holding_) return;
  engine::Pointer::Release();
  holding_ = false;
}

// The later end wins, so a short pause cannot cut a longer rest.
void Hand::Pause(double seconds) { restUntil_ = std::max(restUntil_, Now() + seconds); }

bool Hand::busy() const { return waiting() || !engine::Time::Reached(Now(), restUntil_); }

bool Hand::Frame(const ScreenView& view) {
  if (!waiting()) {
    pending_.reset();
    return false;
  }
  if (!engine::Time::Reached(Now(), due_)) return false;
  const Tappable* target = nullptr;
  if (!pendingGui_.empty()) {
    // A GUI control has no object to keep, so its text identifies it; among equal texts the last
    // tappable one is taken.
    for (const Tappable& t : view.tappables())
      if (t.kind == Tappable::Kind::Gui && t.name == pendingGui_ && t.tappable()) target = &t;
  } else {
    target = view.Find(pending_.get());
  }
  // The choice is cleared before the target is judged, so a covered target drops the tap instead
  // of trying again next frame.
  pending_.reset();
  pendingGui_.clear();
  if (!target || !target->tappable()) return false;
  engine::Pointer::Tap(target->centre);
  lastTapped_ = target->name;
  lastTappedLevel_ = pendingLevel_;
  Rest();
  return true;
}

}  // namespace autoplay
