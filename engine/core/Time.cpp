#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Times are summed in double: float sums drift from the sums that sounds and
// waits of the same length make, so a wait could end a frame late.
struct Clock {
  double time = 0, unscaledTime = 0, fixedTime = 0;
  float delta = 0, unscaledDelta = 0, scale = 1;
  float fixedDelta = 0.02f;
  int frames = 0;
};
Clock& clock() {
  static Clock c;
  return c;
}
}  // namespace

float Time::time() { return static_cast<float>(clock().time); }
double Time::timeAsDouble() { return clock().time; }
float Time::deltaTime() { return clock().delta; }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
double Time::unscaledTimeAsDouble() { return clock().unscaledTime; }
bool Time::Reached(double now, double target) { return now + kTolerance >= target; }
float Time::unscaledDeltaTime() { return clock().unscaledDelta; }
float Time::timeScale() { return clock().scale; }
void Time::SetTimeScale(float scale) { clock().scale = std::max(0.0f, scale); }
int Time::frameCount() { return clock().frames; }
float Time::fixedDeltaTime() { return clock().fixedDelta; }
void Time::SetFixedDeltaTime(float step) { clock().fixedDelta = std::max(0.0001f, step); }
float Time::fixedTime() { return static_cast<float>(clock().fixedTime); }

void Time::BeginFrame(float unscaledDelta) {
  Clock& c = clock();
  ++c.frames;
  c.unscaledDelta = unscaledDelta;
  c.unscaledTime += unscaledDelta;
  c.delta = unscaledDelta * c.scale;
  c.time += c.delta;
}

bool Time::NextFixedStep() {
  Clock& c = clock();
  if (c.fixedTime + c.fixedDelta > c.time + Time::kTolerance) return false;
  c.fixedTime += c.fixedDelta;
  return true;
}

}  // namespace engine
