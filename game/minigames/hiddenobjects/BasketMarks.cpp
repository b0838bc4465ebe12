/*
 * Makes the badges once and then keeps them on their owners each frame. LateUpdate waits until the
 * level is a dragging one with things placed, MarkAll pairs each thing with the target nearest to
 * its drop position, and the last loop copies place, sorting and visibility from owner to badge. A
 * badge whose owner is gone is destroyed too. Things added after the marking get no badge.
 */
#include "game/minigames/hiddenobjects/BasketMarks.h"

#include <algorithm>

#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/resources/SpriteCatalogue.h"
#include "game/minigames/hiddenobjects/DragObject.h"
#include "game/minigames/hiddenobjects/HOLevel.h"
#include "game/minigames/hiddenobjects/HiddenObject.h"

namespace QEV {
namespace {

// The coloured square's share of its white frame.
constexpr float kInner = 0.7f;

// The target nearest to where the thing counts as dropped.
size_t TargetOf(const DragObject& drag, const std::vector<engine::Ref<engine::Transform>>& targets) {
  size_t best = 0;
  // Negative means no target was measured yet. Empty slots are skipped, equal distances keep the
  // earlier index, and with no usable target the result is 0.
  float bestDistance = -1;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (!targets[i]) continue;
    const float d = (targets[i]->position() - drag.targetPosition).magnitude();
    if (bestDistance < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

BasketMarks::Badge BasketMarks::AddBadge(engine::SpriteRenderer& owner, engine::Color colour, float size,
                                         bool onThing) {
  engine::Ref<engine::Sprite> sprite = engine::SpriteCatalogue::Load(badgeSprite);
  // The sprite's width in world units; dividing by it gives the wanted side. 50 pixels at 100 per
  // unit are 0.5, so a side of 0.4 needs scale 0.8.
  const float unit = sprite ? sprite->rect().width / sprite->pixelsPerUnit() : 1;
  auto make = [&](const char* name, float side, engine::Color tint) {
    engine::SceneObject* object = engine::SceneObject::Create(name);
    object->transform().SetParent(&transform(), false);
    object->transform().SetLocalScale({side / unit, side / unit, 1});
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(tint);
    return engine::Ref<engine::SpriteRenderer>(renderer);
  };
  return {engine::Ref<engine::SpriteRenderer>(&owner), make("BasketMark", size, engine::Color::white()),
          make("BasketMarkColour", size * kInner, colour), onThing};
}

void BasketMarks::MarkAll(HOLevel& level) {
  // With no colour, size() - 1 below would wrap round to a huge index. With fewer colours than
  // targets the remaining targets share the last one: of two colours, target 2 gets index 1.
  if (colours.empty()) return;
  for (size_t i = 0; i < level.targetHOPositions.size(); ++i) {
    engine::Transform* target = level.targetHOPositions[i].get();
    auto* basket = target ? target->gameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    if (basket) badges_.push_back(AddBadge(*basket, colours[std::min(i, colours.size() - 1)], targetBadge, false));
  }
  for (const engine::Ref<HiddenObject>& thing : level.GetAllExistingHO()) {
    if (!thing || !thing->gather || !thing->spriteRenderer()) continue;
    const size_t target = std::min(TargetOf(*thing->gather, level.targetHOPositions), colours.size() - 1);
    badges_.push_back(AddBadge(*thing->spriteRenderer(), colours[target], thingBadge, true));
  }
}

void BasketMarks::LateUpdate() {
  auto* level = GetComponent<HOLevel>();
  if (!level) return;
  if (!marked_) {
    if (level->gatherMode != GatherMode::Dragging || level->GetAllExistingHO().empty()) return;
    // Set before marking, so the badges are made one time only, even if nothing qualifies.
    marked_ = true;
    MarkAll(*level);
  }
  // Each badge keeps to its owner: a thing's on its top right corner, a
  // target's in its middle, just over it in its sorting.
  std::erase_if(badges_, [](Badge& badge) {
    if (badge.owner) return false;
    if (badge.frame) engine::Destroy(&badge.frame->gameObject());
    if (badge.colour) engine::Destroy(&badge.colour->gameObject());
    return true;
  });
  for (Badge& badge : badges_) {
    if (!badge.frame || !badge.colour) continue;
    const engine::SpriteRenderer& owner = *badge.owner;
    const engine::Bounds box = owner.bounds();
    const engine::Vector3 at = badge.onThing ? engine::Vector3{box.max().x, box.max().y, box.center.z} : box.center;
    const bool shown = owner.isVisible();
    int order = owner.sortingOrder();
    // The frame comes first and gets the owner's order + 1, the colour order + 2: over a thing
    // dragged at 75 they are 76 and 77.
    for (engine::SpriteRenderer* part : {badge.frame.get(), badge.colour.get()}) {
      part->gameObject().SetActive(shown);
      part->transform().SetPosition(at);
      part->SetSortingLayerName(owner.sortingLayerName());
      part->SetSortingOrder(++order);
    }
  }
}

}  // namespace QEV
