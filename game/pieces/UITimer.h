#pragma once
// The circular level timer: a radial fill that fills and an arrow that makes
// one clockwise turn in the given time, with a ticking sound, then a
// callback.
#include <functional>
#include <optional>

#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace QEV {

class UITimer : public engine::Component {
 public:
  static constexpr const char* kTickSound = "clock2";
  static constexpr float kTickVolume = 0.9f;

  engine::Ref<engine::Transform> _arrow;
  engine::Ref<engine::Image> _fillArea;

  // Starts afresh (a running timer is stopped first, its callback dropped):
  // `callback` runs after `time` seconds of game time. The ticking goes on
  // until Stop.
  void StartTimer(float time, std::function<void()> callback);
  // Stops the timer without its callback and stops the ticking; harmless
  // when nothing runs.
  void Stop();
  bool IsRunning() const { return _sequence.IsActive(); }

 protected:
  void OnDestroy() override;

 private:
  engine::tween::Sequence _sequence;
  // Where the fill and the arrow stood at the first start: every start
  // begins there, so a restarted timer runs its whole course again.
  std::optional<float> startFill_;
  std::optional<float> startAngle_;
};

}  // namespace QEV
