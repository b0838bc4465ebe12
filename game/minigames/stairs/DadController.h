#pragma once
// The father, the catcher: walks left while the pointer is held on the left
// half of the screen and right while it is held on the right half, up to 3
// world units from the screen's edges, and catches the boxes he touches. Two
// hint fingers show a child what to do: the first until the left half is
// held, the second after it until the right half is held.
//
// The animator has the bool "isMove" and the trigger "Catch".
#include <array>

#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/physics/Contacts2D.h"

namespace QEV::Stairs {

class DadController : public engine::Component, public engine::IContactHandler2D {
 public:
  static constexpr const char* kWalkSound = "FalWalk";
  static constexpr float kWalkVolume = 0.7f;
  // How far from each screen edge he stops.
  static constexpr float kBorderMargin = 3;

  float Speed = 4;
  engine::Ref<engine::SceneObject> finger;
  engine::Ref<engine::SceneObject> fingerTwo;
  // The first hint is still to be answered.
  bool triger = true;
  bool trigerTwo = false;

  float leftBorder() const { return _walkBorder[0]; }
  float rightBorder() const { return _walkBorder[1]; }

  void OnTriggerEnter2D(engine::Collider2D& other) override;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void Face(int side);
  static void StopWalkSound();

  engine::Ref<engine::Transform> _dadTransform;
  engine::Vector3 _offset;
  std::array<engine::Vector3, 2> _turnScale{};
  engine::Ref<engine::Animator> _animator;
  float _screenCenter = 0;
  std::array<float, 2> _walkBorder{};
};

}  // namespace QEV::Stairs
