/*
 * Awake looks up the neighbouring components and wires the click; a missing button is logged, and
 * the rest of the setup still runs.
 */
#include "framework/ui/components/ButtonClickHandler.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"
#include "framework/ui/RectTransformUtils.h"

namespace QEV {

void ButtonClickHandler::Awake() {
  rectTransform = gameObject().rectTransform();
  button = GetComponent<engine::Button>();
  if (button) {
    // Binds OnButtonClick through the base, so the call reaches the derived class's override.
    button->onClick += engine::Action(this, &ButtonClickHandler::OnButtonClick);
  } else {
    engine::Log::Error("ButtonClickHandler: no button on " + gameObject().name());
  }
  if (auto* animator = GetComponent<engine::Animator>())
    animator->SetUpdateMode(engine::AnimatorUpdateMode::UnscaledTime);
  if (center_pivot && rectTransform) RectTransformUtils::CenterPivot(*rectTransform);
}

}  // namespace QEV
