/*
 * Flash looks up the renderer once and keeps one routine, which switches the fill phase to 1 and
 * back to 0 through a property block and waits after each switch.
 */
#include "game/pieces/HurtFlashEffect.h"

#include "engine/core/Log.h"
#include "engine/objects/SceneObject.h"

namespace QEV {

void HurtFlashEffect::Flash() {
  if (!meshRenderer_) {
    meshRenderer_ = GetComponent<engine::MeshRenderer>();
    if (!meshRenderer_) {
      engine::Log::Error("HurtFlashEffect: no mesh renderer on \"" + name() + "\" to flash");
      return;
    }
    // Begins from the renderer's own block, so properties already set there survive when it is
    // written back.
    meshRenderer_->GetPropertyBlock(block_);
  }
  StopRoutine(routine_);
  routine_ = StartRoutine(FlashRoutine());
}

engine::Routine HurtFlashEffect::FlashRoutine() {
  // Zero is kept and gives no flash at all.
  const int count = flashCount < 0 ? DefaultFlashCount : flashCount;
  const int phase = engine::Shader::PropertyToID(fillPhaseProperty);
  const int colour = engine::Shader::PropertyToID(fillColorProperty);
  // Three flashes at 1/60 s make six waits, at least 0.1 s in all.
  for (int i = 0; i < count; ++i) {
    block_.SetColor(colour, flashColor);
    block_.SetFloat(phase, 1);
    if (meshRenderer_) meshRenderer_->SetPropertyBlock(block_);
    co_await engine::WaitForSeconds{interval};
    block_.SetFloat(phase, 0);
    if (meshRenderer_) meshRenderer_->SetPropertyBlock(block_);
    co_await engine::WaitForSeconds{interval};
  }
}

}  // namespace QEV
