/*
 * Steps a group fade from two callers: the fade's own routine and a `FadeWait` polled by a waiting
 * routine. Both hold the fade by shared pointer and go through `StepFrame`, where the stored frame
 * number lets only the first caller of a frame add its delta. Once the time is up, `Finish` sets
 * the end alpha and runs the callback.
 */
#include "game/extensions/SpriteFade.h"

#include "engine/core/Math.h"
#include "engine/core/Time.h"
#include "foundation/core/RoutineHandler.h"

namespace Extensions::detail {
namespace {

// The fade ends on the frame where the summed frame times meet the duration;
// the clock's tolerance absorbs their rounding, so a duration of whole frames
// ends on its last frame.
constexpr float kTimeTolerance = static_cast<float>(engine::Time::kTolerance);

engine::Routine Drive(std::shared_ptr<SpriteFade> fade) {
  while (!fade->done()) {
    co_await engine::NextFrame{};
    fade->StepFrame();
  }
}

class FadeWait final : public engine::Enumerator {
 public:
  explicit FadeWait(std::shared_ptr<SpriteFade> fade) : fade_(std::move(fade)) {}
  bool MoveNext() override {
    fade_->StepFrame();
    return !fade_->done();
  }

 private:
  std::shared_ptr<SpriteFade> fade_;
};

}  // namespace

std::shared_ptr<SpriteFade> SpriteFade::Start(const std::vector<engine::SpriteRenderer*>& renderers, float endValue,
                                              float duration, std::function<void()> completed) {
  auto fade = std::shared_ptr<SpriteFade>(new SpriteFade());
  for (engine::SpriteRenderer* renderer : renderers) fade->targets_.push_back({renderer, renderer->color().a});
  fade->end_ = endValue;
  fade->duration_ = duration;
  fade->completed_ = std::move(completed);
  // Counts the starting frame as stepped, so the first delta added is a later frame's.
  fade->steppedFrame_ = engine::Time::frameCount();
  // This branch also keeps a zero duration away from the division in `StepFrame`; the callback
  // runs before the caller has the pointer.
  if (duration <= kTimeTolerance) {
    fade->Finish();
    return fade;
  }
  QEV::RoutineHandler::StartOnScene(Drive(fade).Share());
  return fade;
}

engine::EnumeratorPtr SpriteFade::Wait(std::shared_ptr<SpriteFade> fade) {
  return std::make_shared<FadeWait>(std::move(fade));
}

void SpriteFade::StepFrame() {
  if (done_ || engine::Time::frameCount() == steppedFrame_) return;
  steppedFrame_ = engine::Time::frameCount();
  elapsed_ += engine::Time::deltaTime();
  if (elapsed_ >= duration_ - kTimeTolerance) {
    Finish();
    return;
  }
  Apply(engine::Clamp01(elapsed_ / duration_));
}

void SpriteFade::Apply(float progress) {
  for (const Target& target : targets_) {
    engine::SpriteRenderer* renderer = target.renderer.get();
    if (!renderer) continue;
    engine::Color color = renderer->color();
    // From 1 to 0, a progress of 0.25 gives 0.75; at 1 `end_` is set directly, free of rounding.
    color.a = progress >= 1 ? end_ : target.from + (end_ - target.from) * progress;
    renderer->SetColor(color);
  }
}

void SpriteFade::Finish() {
  // Set before the callback, which therefore sees a finished fade.
  done_ = true;
  Apply(1);
  if (auto completed = std::move(completed_)) completed();
}

}  // namespace Extensions::detail
