#pragma once
// A mouse of the scenery: now and then it runs about once, scattering
// petals, and then sits idle again.
#include <string>

#include "engine/objects/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/routines/Routine.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace QEV {

class Mouse : public engine::Component {
 public:
  static constexpr float kMinPause = 5;
  static constexpr float kMaxPause = 15;

  std::string _idle = "Idle";
  std::string _walk = "Walk";
  engine::Ref<engine::skeleton::SkeletonAnimation> _skeleton;

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine Live();

  engine::Ref<engine::ParticleSystem> _petals;
};

}  // namespace QEV
