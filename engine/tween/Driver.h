#pragma once
// What a tween changes: the value makers of Tweens.cpp implement it, the
// manager calls it. Not for callers of the tween API.
#include <memory>

#include "engine/core/SlabPool.h"
#include "engine/tween/Tween.h"

namespace engine::tween::detail {

class Driver {
 public:
  // One a tween, read at every step of it: kept in slabs.
  ENGINE_SLAB_ALLOCATED
  virtual ~Driver() = default;
  // Reads the start value; called once, when the tween starts.
  virtual void Capture() = 0;
  // Writes the value at progress `t` (eased; back and elastic curves leave 0..1).
  virtual void Apply(float t) = 0;
  // The distance a speed-based tween covers, known after Capture.
  virtual float Distance() const { return 0; }
};

// A tween that runs `driver` over `duration` seconds on `target` (null: no
// target), with the given curve.
Tween Make(std::unique_ptr<Driver> driver, float duration, const Object* target, Ease ease = kDefaultEase);

}  // namespace engine::tween::detail
