#pragma once
// The movers of the promo strip. A MovableObject fills its mask with copies
// of its first item and moves them along one axis; an item that leaves the
// mask on the side it moves towards comes back on the other side. A
// MovableIcon also gives each item that comes round the next game of the
// panel's package. A RotatableObject turns at the handed-out speed.
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "promotion/promo/IMovable.h"

namespace PromoPlugin {

class PromoAnimatedUI;
class PromoButton;

class MovableObject : public engine::Component, public IMovable {
 public:
  enum class Directions { Horizontal = 0, Vertical = 1 };
  // The engine's order of a rectangle's world corners.
  static constexpr int bottom_left_corner = 0;
  static constexpr int top_left_corner = 1;
  static constexpr int top_right_corner = 2;
  static constexpr int bottom_right_corner = 3;

  Directions direction = Directions::Horizontal;
  // The first moving item; copies are made from it.
  engine::RectTransform* obj = nullptr;
  // The visible area.
  engine::RectTransform* mask = nullptr;
  // Makes a copy of `obj`'s object under the parent (the engine project's
  // instance of the item); without it the strip holds `obj` alone.
  std::function<engine::SceneObject*(engine::Transform& parent)> make_item;
  std::vector<engine::RectTransform*> items_to_move;
  float speed = 0;
  float acceleration = 1;

  void SetSpeed(float value) override { speed = value; }

 protected:
  void Start() override;
  void Update() override;
  virtual void ItemRepositioned(int /*index*/) {}

  // An item's size on the strip's axis (its rectangle times its world scale).
  float AxisSize(const engine::RectTransform& item) const;
};

class MovableIcon : public MovableObject {
 public:
  std::vector<PromoButton*> icons;
  PromoAnimatedUI* promo_animator = nullptr;

 protected:
  void Awake() override;
  void Start() override;
  void ItemRepositioned(int index) override;

 private:
  void CollectButtons();
};

class RotatableObject : public engine::Component, public IMovable {
 public:
  engine::RectTransform* rect = nullptr;
  // Degrees per frame at speed 1 (editor-set).
  float speed = 0;
  float acceleration = 1;
  // Degrees about z added each frame.
  float rotate_per_frame = 0;

  void SetSpeed(float value) override;

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace PromoPlugin
