/*
 * Ties a component to the toggle beside it, so that a change made through SetToggle reaches
 * OnValueChanged by way of the toggle's own event.
 */
#include "framework/ui/components/ToggleButton.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "framework/ui/RectTransformUtils.h"

namespace QEV {

void ToggleButton::Awake() {
  rectTransform = gameObject().rectTransform();
  toggle = GetComponent<engine::Toggle>();
  if (toggle) {
    toggle->onValueChanged += engine::Delegate<void(bool)>(this, &ToggleButton::OnValueChanged);
  } else {
    engine::Log::Error("ToggleButton: no toggle on " + gameObject().name());
  }
  // Unscaled time keeps the animation playing while the game's time scale is 0.
  if (auto* animator = GetComponent<engine::Animator>())
    animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  if (center_pivot && rectTransform) RectTransformUtils::CenterPivot(*rectTransform);
}

void ToggleButton::SetToggle(bool on) {
  if (toggle) toggle->SetIsOn(on);
}

}  // namespace QEV
