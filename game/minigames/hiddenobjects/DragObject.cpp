#include "game/minigames/hiddenobjects/DragObject.h"

#include "engine/objects/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/hiddenobjects/HOManager.h"
#include "game/minigames/hiddenobjects/HiddenObject.h"

namespace QEV {

namespace tw = engine::tween;

void DragObject::Start() {
  sprite = GetComponent<engine::SpriteRenderer>();
  mainCamera = engine::Camera::main();
  startPosition = transform().position();
}

void DragObject::OnBeginDrag(engine::PointerEventData&) {
  // A copy still gliding back is taken up where it is.
  tw::Kill(&transform());
  if (sprite) sprite->SetSortingOrder(kDragOrder);
}

void DragObject::OnDrag(engine::PointerEventData& eventData) {
  if (!mainCamera) mainCamera = engine::Camera::main();
  if (!mainCamera) return;
  engine::Vector3 world = mainCamera->ScreenToWorldPoint({eventData.position.x, eventData.position.y, 0});
  world.z = 0;
  transform().SetPosition(world);
}

void DragObject::OnEndDrag(engine::PointerEventData&) {
  const engine::Vector3 at = transform().position();
  const float distance = (at - targetPosition).magnitude();
  HiddenObject* ho = GetComponent<HiddenObject>();
  const bool onTarget = distance < kDropDistance;
  if (onTarget && (!ho || ho->isActive)) {
    OnEnd.Invoke();
  } else {
    // A copy that is not findable yet goes back as for a miss; the drop
    // still counts as the child's move for the attention timer.
    if (onTarget) ho->NullV();
    const float length = (startPosition - at).magnitude();
    tw::Move(transform(), startPosition, length / kReturnSpeed).SetEase(tw::Ease::Linear);
    if (HOManager* manager = HOManager::Instance()) manager->SpeakUP(false);
  }
  if (sprite) sprite->SetSortingOrder(kRestOrder);
}

}  // namespace QEV
