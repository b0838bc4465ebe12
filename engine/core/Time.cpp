#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
// Sums are kept in double: float sums of 1/60 drift by a frame within
// seconds, and waits must end on the exact frame.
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
double Time::unscaledTimeAsDouble() { return clock().unscaledTime; }
bool Time::Reached(double now, double target) { return now + kTolerance >= target; }
float Time::deltaTime() { return clock().delta; }
float Time::unscaledTime() { return static_cast<float>(clock().unscaledTime); }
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
  if (!Reached(c.time, c.fixedTime + c.fixedDelta)) return false;
  c.fixedTime += c.fixedDelta;
  return true;
}

}  // namespace engine
