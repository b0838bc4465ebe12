#include "engine/core/Time.h"

#include <algorithm>

namespace engine {
namespace {
struct Clock {
  float time = 0, delta = 0, unscaledTime = 0, unscaledDelta = 0, scale = 1;
  float fixedDelta = 0.02f, fixedTime = 0;
  int frames = 0;
};
Clock& clock() {
  static Clock c;
  return c;
}
}  // namespace

float Time::time() { return clock().time; }
float Time::deltaTime() { return clock().delta; }
float Time::unscaledTime() { return clock().unscaledTime; }
float Time::unscaledDeltaTime() { return clock().unscaledDelta; }
float Time::timeScale() { return clock().scale; }
void Time::SetTimeScale(float scale) { clock().scale = std::max(0.0f, scale); }
int Time::frameCount() { return clock().frames; }
float Time::fixedDeltaTime() { return clock().fixedDelta; }
void Time::SetFixedDeltaTime(float step) { clock().fixedDelta = std::max(0.0001f, step); }
float Time::fixedTime() { return clock().fixedTime; }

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
  // A small tolerance keeps float sums from skipping a step that is due.
  if (c.fixedTime + c.fixedDelta > c.time + 1e-5f) return false;
  c.fixedTime += c.fixedDelta;
  return true;
}

}  // namespace engine
