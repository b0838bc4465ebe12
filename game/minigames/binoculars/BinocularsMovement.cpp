/*
 * Pans the panorama while the pointer is held, leads the player through two tutorial hands and
 * glides to a found thing. Update moves the transform away from the held side, each axis only
 * while CanPan finds the level's edge still at or beyond the screen border. _canMove gates the
 * panning, and FocuseOnObject clears it before its tween takes over the position. The flags triger
 * and trigerTwo pass the tutorial from the first hand to the second.
 */
#include "game/minigames/binoculars/BinocularsMovement.h"

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Pointer.h"
#include "engine/tween/Tweens.h"
#include "framework/ui/GetScreen.h"

namespace QEV {

void BinocularsMovement::OnEnable() {
  finger = engine::SceneObject::Find(kFingerOne);
  fingerTwo = engine::SceneObject::Find(kFingerTwo);
  if (!finger || !fingerTwo) engine::Log::Error("BinocularsMovement: the tutorial fingers F1 and F2 are missing");
}

void BinocularsMovement::Start() {
  // The halving is done in integers: a width of 1081 gives 540.
  _screenWidthCenter = static_cast<float>(engine::Screen::width() / 2);
  _screenHeightCenter = static_cast<float>(engine::Screen::height() / 2);
  // The order has to match the Border values, which CanPan uses as indexes. The margin is applied
  // towards the inside of the screen on each side.
  _screenBorders = {GetScreen::top() - kBorderMargin, GetScreen::right() - kBorderMargin,
                    GetScreen::bottom() + kBorderMargin, GetScreen::left() + kBorderMargin};
  StartRoutine(ShowFingerLater());
}

engine::Routine BinocularsMovement::ShowFingerLater() {
  co_await engine::WaitForSeconds{kFingerDelay};
  FingerActive();
}

void BinocularsMovement::FingerActive() {
  // A child who already held the left side needs no first finger any more.
  if (triger) ShowHand(finger, true);
}

// Switches the finger's first child and leaves the finger object itself as it is; a missing finger
// or child is ignored.
void BinocularsMovement::ShowHand(const engine::Ref<engine::SceneObject>& hand, bool show) {
  if (hand && hand->transform().childCount() > 0) hand->transform().GetChild(0)->gameObject().SetActive(show);
}

// An edge that is not assigned blocks panning in its direction. The test looks at the present
// position, so the last step may carry an edge slightly past its border before the next frame
// stops it.
bool BinocularsMovement::CanPan(Border border) const {
  const engine::Transform* edge = _levelBordersTransform[border].get();
  if (!edge) return false;
  const engine::Vector3 at = edge->position();
  switch (border) {
    case Top:
      return at.y >= _screenBorders[Top];
    case Right:
      return at.x >= _screenBorders[Right];
    case Bottom:
      return at.y <= _screenBorders[Bottom];
    case Left:
      return at.x <= _screenBorders[Left];
  }
  return false;
}

// The pan direction for the console, once each time it changes rather than
// every frame of a held finger.
void BinocularsMovement::Say(const char* direction) {
  if (lastSaid_ == direction) return;
  lastSaid_ = direction;
  engine::Log::Debug(direction);
}

void BinocularsMovement::Update() {
  if (!_canMove || !engine::Pointer::held()) return;
  const engine::Vector2 pointer = engine::Pointer::position();
  const float step = _speed * engine::Time::deltaTime();
  // Both axes change this copy and it is written once at the end, so holding a corner pans
  // diagonally.
  engine::Vector3 position = transform().position();

  // Holding the left half moves the panorama right, bringing its left part into view. A pointer
  // exactly on the centre counts as right, and likewise as top below.
  if (pointer.x < _screenWidthCenter) {
    if (CanPan(Left)) {
      Say("влево");
      position.x += step;
      // Reached only when a left pan is possible, so a hold against the left edge does not advance
      // the tutorial. Clearing triger also keeps the delayed first hand from appearing.
      if (triger) {
        triger = false;
        trigerTwo = true;
        ShowHand(finger, false);
        ShowHand(fingerTwo, true);
      }
    }
  } else if (CanPan(Right)) {
    Say("вправо");
    position.x -= step;
    if (trigerTwo) {
      trigerTwo = false;
      ShowHand(fingerTwo, false);
    }
  }

  if (pointer.y < _screenHeightCenter) {
    if (CanPan(Bottom)) {
      Say("вниз");
      position.y += step;
    }
  } else if (CanPan(Top)) {
    Say("вверх");
    position.y -= step;
  }
  transform().SetPosition(position);
}

engine::WaitWhile BinocularsMovement::FocuseOnObject(engine::Vector3 target) {
  // Cleared first, since Update would otherwise write the position while the tween moves it.
  _canMove = false;
  // A second find during a glide takes over from the first.
  _focus.Kill();
  _focus = engine::tween::Move(transform(), target, kFocusDuration).SetEase(engine::tween::Ease::Linear);
  // The wait holds its own copy of the tween: a later find replaces _focus, and the earlier wait
  // must not start following the new glide.
  engine::tween::Tween focus = _focus;
  return engine::WaitWhile{[focus] { return focus.IsActive(); }};
}

}  // namespace QEV
