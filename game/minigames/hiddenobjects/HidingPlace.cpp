/*
 * A cover keeps the object in its spawn unpressable until GoAway runs, then plays the first exit
 * it finds among its own components, hands the object to the level and lets it be pressed. The
 * exits are separate components that play a sound and a tween and report the end through a
 * callback, which is where a destroyable cover is removed. Without an exit the object is still
 * freed, but the cover stays.
 */
#include "game/minigames/hiddenobjects/HidingPlace.h"

#include "audio/AudioController.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/hiddenobjects/HOLevel.h"
#include "game/minigames/hiddenobjects/HiddenObject.h"

namespace QEV {

namespace tw = engine::tween;

namespace {
void SetLayer(engine::Transform& root, const std::string& layer) {
  for (auto* renderer : root.gameObject().GetComponents<engine::SpriteRenderer>()) renderer->SetSortingLayerName(layer);
  for (int i = 0; i < root.childCount(); ++i) SetLayer(*root.GetChild(i), layer);
}
}  // namespace

void HidingPlace::Awake() {
  _boxCollider2D = GetComponent<engine::BoxCollider2D>();
  for (int i = 0; i < transform().childCount() && !_spawn; ++i)
    _spawn = transform().GetChild(i)->gameObject().GetComponentInChildren<HOSpawn>(true);
}

void HidingPlace::Start() {
  // A cover pressed away before its first frame has already freed its object.
  if (!gone_ && _spawn && _spawn->hiddenObject) _spawn->hiddenObject->SetInteractible(false);
}

void HidingPlace::GoAway() {
  // A cover goes once: further presses while it leaves do nothing.
  if (gone_) return;
  gone_ = true;
  if (_boxCollider2D) _boxCollider2D->SetEnabled(false);
  // The callback runs when the exit ends, and this component may be gone by then, so it captures a
  // checked reference and a copy of the flag instead of `this`.
  engine::Ref<engine::SceneObject> cover = &gameObject();
  const bool destroyable = _destroyable;
  IRemovable* removable = nullptr;
  for (auto* component : gameObject().GetComponents<engine::Component>())
    if ((removable = dynamic_cast<IRemovable*>(component))) break;
  if (removable) {
    removable->GoAway([cover, destroyable] {
      if (destroyable && cover) engine::Destroy(cover.get());
    });
  }
  // A thing found through its cover has already left it, collider off.
  if (_spawn && _spawn->hiddenObject && !_spawn->hiddenObject->found()) {
    HiddenObject* ho = _spawn->hiddenObject.get();
    // Once out of the cover's subtree, the object escapes the exit's scaling or movement and the
    // later Destroy.
    if (HOLevel* level = HOLevel::Instance()) ho->transform().SetParent(&level->transform());
    ho->SetInteractible(true);
  }
  // Runs after the hand-over, so an object moved to the level keeps its own sorting layer.
  SetLayer(transform(), EnumToString(_layerSettings.layer));
}

void ByJumpAway::GoAway(std::function<void()> OnComplete) {
  Audio::AudioController::PlaySound(kSound, Audio::StreamGroup::FX, 1.0f, false);
  tw::Scale(transform(), engine::Vector3{0, 0, 0}, kDuration).OnComplete([OnComplete = std::move(OnComplete)] {
    if (OnComplete) OnComplete();
  });
}

void ByMoveAway::GoAway(std::function<void()> OnComplete) {
  Audio::AudioController::PlaySound(kSound, Audio::StreamGroup::FX, 1.0f, false);
  tw::Move(transform(), _targetPosition, _duration).OnComplete([OnComplete = std::move(OnComplete)] {
    if (OnComplete) OnComplete();
  });
}

}  // namespace QEV
