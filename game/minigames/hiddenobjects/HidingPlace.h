#pragma once
// The covers that hide objects: a press on a cover takes it away with its
// animation and frees the object beneath.
#include <functional>

#include "engine/objects/Component.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/MouseEvents.h"
#include "game/minigames/hiddenobjects/HOSpawn.h"
#include "game/minigames/hiddenobjects/HOTypes.h"

namespace QEV {

// How a cover goes away.
class IRemovable {
 public:
  virtual ~IRemovable() = default;
  virtual void GoAway(std::function<void()> OnComplete) = 0;
};

class HidingPlace : public engine::Component, public engine::IMouseHandler {
 public:
  // The layer the cover's sprites move to when it goes; the order is unused.
  SortingLayer _layerSettings;
  bool _destroyable = false;

  void GoAway();
  void OnMouseDown() override { GoAway(); }
  HOSpawn* spawn() const { return _spawn.get(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Ref<engine::BoxCollider2D> _boxCollider2D;
  engine::Ref<HOSpawn> _spawn;
  bool gone_ = false;
};

// Shrinks to nothing.
class ByJumpAway : public engine::Component, public IRemovable {
 public:
  static constexpr const char* kSound = "Jump";
  static constexpr float kDuration = 0.5f;
  void GoAway(std::function<void()> OnComplete) override;
};

// Flies to a place.
class ByMoveAway : public engine::Component, public IRemovable {
 public:
  static constexpr const char* kSound = "fly";
  float _duration = 1;
  engine::Vector3 _targetPosition;
  void GoAway(std::function<void()> OnComplete) override;
};

}  // namespace QEV
