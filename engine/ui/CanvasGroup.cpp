#include "engine/ui/CanvasGroup.h"

#include "engine/core/Math.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

}  // namespace engine
