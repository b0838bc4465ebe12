#pragma once
// The map's chest: it waits to be opened unless "TrigerBonus" says otherwise.
#include "engine/animation/Animator.h"
#include "engine/objects/Component.h"

namespace QEV {

class PlaySunduck : public engine::Component {
 public:
  static constexpr const char* waiting_state = "WaitForOpenChestn";
  static constexpr const char* idle_state = "Idle";

  // Scene data: the chest's animator.
  engine::Ref<engine::Animator> box;

 protected:
  void OnEnable() override;
};

}  // namespace QEV
