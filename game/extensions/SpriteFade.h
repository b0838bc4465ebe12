#pragma once
// An alpha fade of a group of sprite renderers over scaled time. Its own
// routine on the scene's routine runner steps it once a frame, so it ends
// with the scene; a routine that waits on it steps it too when it comes
// first in the frame, so the waiting routine resumes on the very frame the
// fade reaches its end. A renderer that goes away mid-fade is left out.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routines/Routine.h"

namespace Extensions::detail {

class SpriteFade {
 public:
  // Fades each renderer from its current alpha to `endValue` in `duration`
  // seconds, then calls `completed` (at once for a duration of zero).
  static std::shared_ptr<SpriteFade> Start(const std::vector<engine::SpriteRenderer*>& renderers, float endValue,
                                           float duration, std::function<void()> completed = nullptr);

  bool done() const { return done_; }
  // Advances by the frame's delta, once per frame whoever asks first.
  void StepFrame();
  // A wait that ends on the frame the fade ends.
  static engine::EnumeratorPtr Wait(std::shared_ptr<SpriteFade> fade);

 private:
  struct Target {
    engine::Ref<engine::SpriteRenderer> renderer;
    float from = 0;
  };

  SpriteFade() = default;
  void Apply(float progress);
  void Finish();

  std::vector<Target> targets_;
  float end_ = 0;
  float duration_ = 0;
  float elapsed_ = 0;
  int steppedFrame_ = 0;
  bool done_ = false;
  std::function<void()> completed_;
};

}  // namespace Extensions::detail
