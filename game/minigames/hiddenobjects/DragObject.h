#pragma once
// Dragging of a hidden object: it follows the pointer and counts when
// dropped near its target; elsewhere it glides back where it started.
#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/PointerEvents.h"

namespace QEV {

class DragObject : public engine::Component,
                   public engine::IBeginDragHandler,
                   public engine::IDragHandler,
                   public engine::IEndDragHandler {
 public:
  static constexpr float kDropDistance = 1.8f;
  static constexpr float kReturnSpeed = 9;
  static constexpr int kDragOrder = 75;
  static constexpr int kRestOrder = 1;

  engine::Ref<engine::Camera> mainCamera;
  engine::Vector3 startPosition;
  engine::Ref<engine::SpriteRenderer> sprite;
  engine::Vector3 targetPosition;
  // Dropped on the target.
  engine::Event<> OnEnd;

  void OnBeginDrag(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnEndDrag(engine::PointerEventData& eventData) override;

 protected:
  void Start() override;
};

}  // namespace QEV
