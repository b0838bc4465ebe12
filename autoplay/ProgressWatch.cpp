#include "autoplay/ProgressWatch.h"

#include "engine/core/Time.h"

namespace autoplay {

void ProgressWatch::Start(double now) {
  lastProgress_ = now;
  watchingInput_ = false;
}

void ProgressWatch::Progress(double now) {
  lastProgress_ = now;
  watchingInput_ = false;
}

void ProgressWatch::SceneSwitched(double now) { Progress(now); }
void ProgressWatch::StoryMoved(double now) { Progress(now); }

void ProgressWatch::InputMade(const std::string& screenBefore, double now) {
  // A second input while the first one's effect is awaited compares with
  // the screen from before the first.
  if (!watchingInput_) screenBefore_ = screenBefore;
  watchingInput_ = true;
  inputAt_ = now;
}

void ProgressWatch::Saw(const std::string& screen, double now) {
  if (!watchingInput_) return;
  if (screen != screenBefore_) {
    Progress(now);
  } else if (engine::Time::Reached(now, inputAt_ + kEffectSeconds)) {
    watchingInput_ = false;
  }
}

bool ProgressWatch::stuck(double now) const { return engine::Time::Reached(now, lastProgress_ + kStuckSeconds); }

}  // namespace autoplay
