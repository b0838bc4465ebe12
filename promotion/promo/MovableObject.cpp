#include "promotion/promo/MovableObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "promotion/promo/PromoButton.h"
#include "promotion/promo/PromoUI.h"

namespace PromoPlugin {
namespace {

using engine::RectTransform;
using engine::Vector2;

void Shift(RectTransform& item, Vector2 by) { item.SetAnchoredPosition(item.anchoredPosition() + by); }

}  // namespace

// --- MovableObject ---

float MovableObject::AxisSize(const RectTransform& item) const {
  const engine::Vector3 scale = item.lossyScale();
  return direction == Directions::Vertical ? item.rect().height * scale.y : item.rect().width * scale.x;
}

void MovableObject::Start() {
  if (!obj || !mask) return;
  // The first item starts at the mask's far edge: its top (vertical) or its
  // right edge (horizontal) on the mask's.
  const engine::Rect item = obj->worldRect();
  const engine::Rect area = mask->worldRect();
  if (direction == Directions::Vertical) {
    Shift(*obj, {0, area.yMax() - item.yMax()});
  } else {
    Shift(*obj, {area.xMax() - item.xMax(), 0});
  }
  items_to_move = {obj};
  ItemRepositioned(0);

  const float step = AxisSize(*obj);
  if (step <= 0) return;
  const float maskSize = direction == Directions::Vertical ? area.height : area.width;
  const int clones = std::max(1, static_cast<int>(std::ceil((maskSize - step / 2) / step)));
  if (!make_item) {
    engine::Log::Error("MovableObject: " + gameObject().name() + " has no item to copy");
    return;
  }
  engine::Transform* parent = obj->parent();
  for (int k = 1; k <= clones && parent; ++k) {
    engine::SceneObject* copy = make_item(*parent);
    RectTransform* rect = copy ? copy->rectTransform() : nullptr;
    if (!rect) break;
    rect->SetAnchorMin(obj->anchorMin());
    rect->SetAnchorMax(obj->anchorMax());
    rect->SetPivot(obj->pivot());
    rect->SetSizeDelta(obj->sizeDelta());
    rect->SetLocalScale(obj->localScale());
    rect->SetLocalEulerAngles(obj->localEulerAngles());
    const float offset = step * static_cast<float>(k);
    rect->SetAnchoredPosition(obj->anchoredPosition() +
                              (direction == Directions::Vertical ? Vector2{0, -offset} : Vector2{-offset, 0}));
    items_to_move.push_back(rect);
    ItemRepositioned(static_cast<int>(items_to_move.size()) - 1);
  }
}

void MovableObject::Update() {
  const float step = speed * acceleration;
  if (step == 0 || items_to_move.empty() || !mask) return;
  const engine::Rect area = mask->worldRect();
  const bool vertical = direction == Directions::Vertical;
  const float count = static_cast<float>(items_to_move.size());
  for (size_t i = 0; i < items_to_move.size(); ++i) {
    RectTransform& item = *items_to_move[i];
    Shift(item, vertical ? Vector2{0, step} : Vector2{step, 0});
    const engine::Rect r = item.worldRect();
    const float back = count * AxisSize(item);
    bool left = false;
    if (vertical) {
      left = step > 0 ? r.yMin() > area.yMax() : r.yMax() < area.yMin();
    } else {
      left = step > 0 ? r.xMin() > area.xMax() : r.xMax() < area.xMin();
    }
    if (!left) continue;
    const float by = step > 0 ? -back : back;
    Shift(item, vertical ? Vector2{0, by} : Vector2{by, 0});
    ItemRepositioned(static_cast<int>(i));
  }
}

// --- MovableIcon ---

void MovableIcon::Awake() {
  for (engine::Transform* at = transform().parent(); at && !promo_animator; at = at->parent())
    promo_animator = at->gameObject().GetComponent<PromoAnimatedUI>();
}

void MovableIcon::Start() {
  if (obj && mask) {
    if (auto* image = obj->gameObject().GetComponent<engine::Image>()) image->SetPreserveAspect(true);
    const engine::Rect item = obj->rect();
    const engine::Rect area = mask->rect();
    Vector2 size = obj->sizeDelta();
    if (direction == Directions::Vertical && item.height < area.height + item.width) {
      size.y += area.height + item.width - item.height;
    } else if (direction == Directions::Horizontal && item.width < area.width + item.height) {
      size.x += area.width + item.height - item.width;
    }
    obj->SetSizeDelta(size);
  }
  MovableObject::Start();
  CollectButtons();
}

void MovableIcon::CollectButtons() {
  for (size_t i = icons.size(); i < items_to_move.size(); ++i)
    icons.push_back(items_to_move[i]->gameObject().GetComponentInChildren<PromoButton>(true));
}

void MovableIcon::ItemRepositioned(int index) {
  CollectButtons();
  if (!promo_animator) {
    engine::Log::Error("PromoAnimatedUI not found on scene");
    return;
  }
  if (index < 0 || static_cast<size_t>(index) >= icons.size()) return;
  promo_animator->OnItemRepositioned(icons[static_cast<size_t>(index)], static_cast<int>(icons.size()));
}

// --- RotatableObject ---

void RotatableObject::Awake() {
  rect = gameObject().rectTransform();
  if (!rect) {
    SetEnabled(false);
    return;
  }
  SetSpeed(speed);
}

void RotatableObject::SetSpeed(float value) {
  speed = acceleration * value;
  rotate_per_frame = speed;
}

void RotatableObject::Update() {
  if (speed == 0 || !rect) return;
  engine::Vector3 euler = rect->localEulerAngles();
  euler.z += rotate_per_frame;
  rect->SetLocalEulerAngles(euler);
}

}  // namespace PromoPlugin
