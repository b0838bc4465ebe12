/*
 * Gathers the usable language toggles under the scroller and animates the menu between closed and
 * open. Init, run from Start, rebuilds the toggle list and the resting state that ShowMenu relies
 * on. ShowMenu flips `sliderShown`, then starts routines that write the rotator's angle and the
 * slider's position step by step until a completion callback clears `isMoving`.
 */
#include "framework/localization/SlidingPanel.h"

#include <memory>

#include "engine/core/Log.h"
#include "foundation/core/NextFrameCall.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/ui/components/DoSmoothInstruction.h"

namespace QEV {

void SlidingPanel::Awake() {
  Slider = gameObject().rectTransform();
  if (!scroller) scroller = gameObject().GetComponentInChildren<engine::ScrollRect>(true);
}

// The list takes only toggles that are enabled and active in the hierarchy at this moment, in
// child order. One activated later is left out of the scroll positions until Init runs again.
void SlidingPanel::Init() {
  children.clear();
  if (scroller && scroller->content()) {
    engine::Transform& content = *scroller->content();
    for (int i = 0; i < content.childCount(); ++i) {
      engine::SceneObject& child = content.GetChild(i)->gameObject();
      auto* toggle = child.GetComponent<LangToggle>();
      if (toggle && child.activeInHierarchy() && toggle->enabled()) children.emplace_back(toggle);
    }
  } else {
    engine::Log::Error("Scroller is null, not language panel");
  }
  if (Rotator) Rotator->SetLocalEulerAngles({0, 0, 0});
  isMoving = false;
  sliderShown = !default_hidden;
  // Only a hidden start moves the slider, to the closed origin. A menu that starts shown stays
  // where the scene placed it.
  if (default_hidden && Slider) Slider->SetLocalPosition({0, 0, 0});
}

// For a 300 by 400 rectangle and direction {0, 1} the open target is {0, 400}. The closed target
// is {0, 0} whatever the size.
engine::Vector2 SlidingPanel::GetSlidingTarget(bool show, const engine::RectTransform& rect) const {
  if (!show) return {0, 0};
  const engine::Rect r = rect.rect();
  return {r.width * slide_direction.x, r.height * slide_direction.y};
}

float SlidingPanel::GetScrollPos(int active) const {
  const int count = static_cast<int>(children.size());
  // Among five toggles, index 1 gives 1 / 4 = 0.25 and index 4 gives 1. Answering early below two
  // toggles avoids a division by zero.
  return count < 2 ? 1.0f : static_cast<float>(active) / static_cast<float>(count - 1);
}

void SlidingPanel::ScrollToActive(float position) {
  if (!scroller) return;
  if (scroller->vertical()) {
    // A vertical scroll position counts from the bottom, 1 being the top, so the share is turned
    // round: the first toggle's 0 becomes 1, and 0.25 becomes 0.75.
    scroller->SetVerticalNormalizedPosition(1 - position);
  } else {
    scroller->SetHorizontalNormalizedPosition(position);
  }
}

void SlidingPanel::ShowMenu() {
  // An unfinished movement must stop first, or the old and the new routine would both write the
  // same transforms. The new ones start from the current angle and position, which lets a reversal
  // go on without a jump.
  StopAllRoutines();
  sliderShown = !sliderShown;
  if (sliderShown && scroller && !children.empty()) {
    const Language current = LocalizationManager::GetLanguage();
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
      if (children[i] && children[i]->lang == current) {
        const float position = GetScrollPos(i);
        NextFrameCall::Add(engine::Action::Owned(this, [this, position] { ScrollToActive(position); }));
        break;
      }
    }
  }
  isMoving = true;
  // Both movements share this callback, so whichever completes first clears `isMoving`.
  const engine::Action stopped = engine::Action::Owned(this, [this] { isMoving = false; });
  if (Rotator) {
    auto turn = std::make_shared<DoSmoothInstruction>(
        Rotator->localEulerAngles().z, sliderShown ? 180.0f : 0.0f, sliderDeuration,
        engine::Delegate<void(float)>::Owned(this, [this](float z) {
          if (!Rotator) return;
          engine::Vector3 e = Rotator->localEulerAngles();
          e.z = z;
          Rotator->SetLocalEulerAngles(e);
        }));
    turn->OnComplete(stopped);
    StartRoutine(turn);
  }
  if (!Slider) return;
  const engine::Vector2 target = GetSlidingTarget(sliderShown, *Slider);
  auto slide = std::make_shared<DoSmoothInstruction>(
      Slider->localPosition(), engine::Vector3{target.x, target.y, 0}, sliderDeuration,
      engine::Delegate<void(engine::Vector3)>::Owned(this, [this](engine::Vector3 p) {
        if (Slider) Slider->SetLocalPosition(p);
      }));
  slide->OnComplete(stopped);
  StartRoutine(slide);
}

}  // namespace QEV
