#pragma once
// Pans a panorama while a finger is held: the panorama moves away from the
// held side (left half: it moves right; lower half: it moves up), both axes
// at once, until its border on that side lies more than one unit inside the
// screen's edge. Also walks the two-step tutorial: finger "F1" (hold the
// left side), then finger "F2" (hold the right side).
#include <array>

#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "engine/tween/Tween.h"

namespace QEV {

class BinocularsMovement : public engine::Component {
 public:
  enum Border { Top = 0, Right = 1, Bottom = 2, Left = 3 };
  static constexpr const char* kFingerOne = "F1";
  static constexpr const char* kFingerTwo = "F2";
  static constexpr float kFingerDelay = 2;
  static constexpr float kFocusDuration = 0.15f;
  // How far inside the screen's edge a border stops the panning.
  static constexpr float kBorderMargin = 1;

  // World units per second.
  float _speed = 4;
  // Transforms inside the panorama at its top, right, bottom and left edges.
  std::array<engine::Ref<engine::Transform>, 4> _levelBordersTransform;
  engine::Ref<engine::SceneObject> finger;
  engine::Ref<engine::SceneObject> fingerTwo;
  // Tutorial steps pending: hold the left side, then the right side.
  bool triger = true;
  bool trigerTwo = false;

  // Panning off, and the panorama glides to `target` in 0.15 s; the wait
  // ends when it arrives.
  engine::WaitWhile FocuseOnObject(engine::Vector3 target);
  void UnFocuse() { _canMove = true; }
  void EnableMove(bool enable) { _canMove = enable; }
  bool canMove() const { return _canMove; }
  // Shows the first tutorial finger while its step is pending.
  void FingerActive();

  const std::array<float, 4>& screenBorders() const { return _screenBorders; }

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Routine ShowFingerLater();
  void Say(const char* direction);
  static void ShowHand(const engine::Ref<engine::SceneObject>& hand, bool show);
  // The border is still outside the screen's margin on its side.
  bool CanPan(Border border) const;
  const char* lastSaid_ = nullptr;

  float _screenWidthCenter = 0;
  float _screenHeightCenter = 0;
  std::array<float, 4> _screenBorders{};
  bool _canMove = false;
  engine::tween::Tween _focus;
};

}  // namespace QEV
