#pragma once
// Flashes a skeleton's mesh in a colour a few times when it is hurt, through
// the fill properties of its material.
#include <string>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/MeshRenderer.h"

namespace QEV {

class HurtFlashEffect : public engine::Component {
 public:
  static constexpr int DefaultFlashCount = 3;

  // Flashes per call; a negative count means DefaultFlashCount.
  int flashCount = DefaultFlashCount;
  engine::Color flashColor = engine::Color::white();
  // Seconds on, then seconds off, per flash.
  float interval = 1.0f / 60;
  std::string fillPhaseProperty = "_FillPhase";
  std::string fillColorProperty = "_FillColor";

  // Starts a flash; one already running starts over.
  void Flash();

 private:
  engine::Routine FlashRoutine();

  engine::MaterialPropertyBlock block_;
  engine::Ref<engine::MeshRenderer> meshRenderer_;
  engine::RoutineHandle routine_;
};

}  // namespace QEV
