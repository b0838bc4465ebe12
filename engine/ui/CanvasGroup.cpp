/*
 * Changes go through UiVersion::Set, as in Canvas, not straight to the fields; alpha is clamped to
 * 0..1 first.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"
#include "engine/objects/UiVersion.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { UiVersion::Set(alpha_, Clamp01(alpha)); }

void CanvasGroup::SetInteractable(bool interactable) { UiVersion::Set(interactable_, interactable); }

void CanvasGroup::SetBlocksRaycasts(bool blocks) { UiVersion::Set(blocksRaycasts_, blocks); }

}  // namespace engine
