/*
 * Reload turns a tap into an OnClick event and starts two fills that show the cooldown.
 * `_isReloaded` drops before the fills start and returns when the back image is full again.
 */
#include "game/minigames/hiddenobjects/ReloadingButton.h"

#include "engine/objects/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/hiddenobjects/HOLevel.h"

namespace QEV {

namespace tw = engine::tween;

namespace {
// Gives null when the parent has too few children, so a button without these pictures still works.
engine::Image* ChildImage(engine::Transform& parent, int index) {
  return index < parent.childCount() ? parent.GetChild(index)->gameObject().GetComponent<engine::Image>() : nullptr;
}
}  // namespace

void ReloadingButton::Awake() {
  _button = GetComponent<engine::Button>();
  _backImage = ChildImage(transform(), 0);
  _questionImage = ChildImage(transform(), 1);
}

void ReloadingButton::Start() {
  if (_button) _button->onClick += engine::Action(this, &ReloadingButton::Reload);
  _isReloaded = true;
}

void ReloadingButton::Reload() {
  const HOLevel* level = HOLevel::Instance();
  // Calls during the cooldown, or without a level that allows hints, are dropped and not queued.
  if (!_isReloaded || !level || !level->canMakeHint) return;
  _isReloaded = false;
  if (_backImage) _backImage->SetFillAmount(0);
  if (_questionImage) _questionImage->SetFillAmount(0);
  if (_questionImage) tw::Fill(*_questionImage, 1, _reloadTime).SetEase(tw::Ease::Linear);
  if (_backImage) {
    tw::Fill(*_backImage, 1, _reloadTime).SetEase(tw::Ease::Linear).OnComplete([self = engine::Ref<ReloadingButton>(this)] {
      if (self) self->_isReloaded = true;
    });
  } else {
    // With no back image there is no fill to end the cooldown, so a plain timer of the same length
    // does it.
    tw::DelayedCall(_reloadTime, [self = engine::Ref<ReloadingButton>(this)] {
      if (self) self->_isReloaded = true;
    }, false).SetLink(this);
  }
  // Raised last, so a listener already sees IsReloaded() as false.
  OnClick.Invoke();
}

}  // namespace QEV
