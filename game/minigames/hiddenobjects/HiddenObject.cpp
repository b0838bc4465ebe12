/*
 * Gives a hidden object its life from template to find. MakeCopy builds it asleep, hands over the
 * data and wakes it; Awake then adds the tap or drag component, whose OnEnd event runs OnEnd and
 * then NullV. OnEnd tells a wrong pick from a find by isActive, which Awake clears and which must
 * be set afterwards for the copy to be findable. A find is reported through OnMouseBDown, and
 * found_ makes it final.
 */
#include "game/minigames/hiddenobjects/HiddenObject.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/objects/SceneObject.h"
#include "engine/platform/Prefs.h"
#include "engine/tween/Tweens.h"
#include "game/minigames/hiddenobjects/DragObject.h"
#include "game/minigames/hiddenobjects/HOLevel.h"
#include "game/minigames/hiddenobjects/HOManager.h"
#include "game/minigames/hiddenobjects/HOSceneUtils.h"
#include "game/pieces/TapObject.h"

namespace QEV {

namespace tw = engine::tween;

namespace {
constexpr engine::Vector3 kArrowStartAbove{-0.3f, 0.8f, 0};
constexpr engine::Vector3 kArrowEndAbove{0, 0.5f, 0};
constexpr engine::Vector3 kArrowStartBelow{-0.3f, -0.3f, 0};
constexpr engine::Vector3 kArrowEndBelow{0, 0.2f, 0};
constexpr float kArrowAbove = 30;
constexpr float kArrowBelow = 150;
constexpr float kArrowStroke = 0.5f;
constexpr float kHintPunch = 0.5f;
}  // namespace

HiddenObject* HiddenObject::MakeCopy(engine::Transform& parent) const {
  engine::SceneObject* root = InstantiateInactive(templatePath, &parent, "HiddenObject");
  if (!root) return nullptr;
  auto* copy = root->GetComponent<HiddenObject>();
  if (!copy) {
    engine::Log::Error("HiddenObject: template \"" + templatePath + "\" has no hidden object");
    // Removes the half-built object, so a failed copy leaves nothing under the parent.
    engine::DestroyImmediate(root);
    return nullptr;
  }
  copy->type = type;
  copy->size = size;
  copy->rotate = rotate;
  copy->objectSprites = objectSprites;
  copy->templatePath = templatePath;
  // Set directly on the renderer, because the copy's own _sprRenderer is not filled before Awake.
  // GetSprite here reads this template, so the copy shows the look drawn by SetSprite.
  if (auto* look = root->GetComponent<engine::SpriteRenderer>()) look->SetSprite(GetSprite());
  // Comes last because it wakes the copy, and Awake already reads rotate.
  root->SetActive(true);
  return copy;
}

void HiddenObject::Awake() {
  _bxCollider = GetComponent<engine::BoxCollider2D>();
  _sprRenderer = GetComponent<engine::SpriteRenderer>();
  if (transform().childCount() > 0)
    _shadow = transform().GetChild(0)->gameObject().GetComponent<engine::SpriteRenderer>();
  isActive = false;
  transform().SetRotationZ(rotate);

  // The gather mode is read once, here. The level must therefore be alive with its mode set before
  // its objects wake; without a level the object is tapped.
  const HOLevel* level = HOLevel::Instance();
  if (level && level->gatherMode == GatherMode::Dragging) {
    auto* drag = gameObject().AddComponent<DragObject>();
    gather = drag;
    drag->OnEnd += engine::Action(this, &HiddenObject::OnEnd);
    drag->OnEnd += engine::Action(this, &HiddenObject::NullV);
  } else {
    auto* tap = gameObject().AddComponent<TapObject>();
    tap->OnEnd += engine::Action(this, &HiddenObject::OnEnd);
    // Subscribed apart from OnEnd, so a tap on an object that is not active also restarts the
    // attention timer.
    tap->OnEnd += engine::Action(this, &HiddenObject::NullV);
  }
}

void HiddenObject::SetSprite() {
  // A template is kept inactive, so Awake may not have filled the field yet.
  if (!_sprRenderer) _sprRenderer = GetComponent<engine::SpriteRenderer>();
  // Without a list of looks the sprite already on the renderer stays.
  if (!_sprRenderer || objectSprites.empty()) return;
  const int pick = engine::Random::Range(0, static_cast<int>(objectSprites.size()));
  _sprRenderer->SetSprite(objectSprites[pick]);
}

engine::Ref<engine::Sprite> HiddenObject::GetSprite() const {
  if (_sprRenderer) return _sprRenderer->sprite();
  const auto* renderer = GetComponent<engine::SpriteRenderer>();
  return renderer ? renderer->sprite() : nullptr;
}

void HiddenObject::SetSortingLayer(const SortingLayer& sortingSettings) {
  const std::string layer = EnumToString(sortingSettings.layer);
  for (engine::SpriteRenderer* renderer : {_sprRenderer.get(), _shadow.get()}) {
    if (!renderer) continue;
    renderer->SetSortingLayerName(layer);
    renderer->SetSortingOrder(sortingSettings.order);
  }
}

void HiddenObject::SetInteractible(bool enabled) {
  if (_bxCollider) _bxCollider->SetEnabled(enabled);
}

void HiddenObject::ActivateSpriteRenderers(bool enabled) {
  if (_sprRenderer) _sprRenderer->SetEnabled(enabled);
  if (_shadow) _shadow->SetEnabled(enabled);
}

engine::Vector3 HiddenObject::GetOffset() const {
  if (!_sprRenderer) return {};
  return {0, -_sprRenderer->bounds().extents.y, 0};
}

void HiddenObject::OnEnd() {
  if (found_) return;  // a second report of one find
  // An object that is not being asked for stays in place and can be tapped again; it only draws a
  // wrong-pick comment.
  if (!isActive) {
    if (HOManager* manager = HOManager::Instance()) manager->SpeakUP(false);
    return;
  }
  // Set before the event is raised, so a handler that leads back here cannot count the same find
  // twice.
  found_ = true;
  OnMouseBDown.Invoke(this);
  if (_shadow) _shadow->SetEnabled(false);
  if (_bxCollider) _bxCollider->SetEnabled(false);
  if (_sprRenderer) {
    // Done after the event, so these values replace any sorting a handler has set, and the object
    // is drawn in the foreground.
    _sprRenderer->SetSortingOrder(kFoundOrder);
    _sprRenderer->SetSortingLayerName(EnumToString(SLayer::Foreground));
  }
  // Out of its spawn and its cover, so neither carries it any more.
  if (HOManager* manager = HOManager::Instance())
    if (HOLevel* level = manager->GetCurrentLevel()) transform().SetParent(&level->transform());
}

void HiddenObject::NullV() {
  engine::Prefs::SetInt(HOManager::kOnKey, 1);
  engine::Prefs::SetFloat(HOManager::kTimerKey, HOManager::kAttentionPeriod);
  engine::Log::Debug(kFoundLine);
}

void HiddenObject::Hint(engine::Transform& hintArrow) {
  // Must come before the arrow is placed: completing an old stroke afterwards would move the arrow
  // to that stroke's end.
  tw::Complete(&hintArrow);
  const engine::Vector3 p = transform().position();
  engine::Vector3 start = p + kArrowStartAbove;
  engine::Vector3 end = p + kArrowEndAbove;
  float angle = kArrowAbove;
  // Objects in the upper half get the arrow from below, the others from above. At (2, 1) it runs
  // from (1.7, 0.7) to (2, 1.2); at (2, -1) from (1.7, -0.2) to (2, -0.5).
  if (p.y > 0) {
    angle = kArrowBelow;
    start = p + kArrowStartBelow;
    end = p + kArrowEndBelow;
  }
  const engine::Vector3 euler = hintArrow.localEulerAngles();
  hintArrow.SetLocalEulerAngles({euler.x, euler.y, angle});
  hintArrow.SetPosition(start);
  hintArrow.gameObject().SetActive(true);

  // Held as a Ref and tested at the end, since the arrow may be destroyed while the sequence runs.
  // There and back takes one second, and two loops make two.
  engine::Ref<engine::Transform> arrow = &hintArrow;
  tw::NewSequence()
      .Append(tw::Move(hintArrow, end, kArrowStroke))
      .Append(tw::Move(hintArrow, start, kArrowStroke))
      .SetLoops(2)
      .OnComplete([arrow] {
        if (arrow) arrow->gameObject().SetActive(false);
      });

  tw::Complete(&gameObject());
  // The punch is a fifth of the object's own scale and negative, so it shrinks first, in
  // proportion to its size: a scale of 0.5 gives -0.1.
  tw::PunchScale(transform(), transform().localScale() * -0.2f, kHintPunch, 10, 1);
}

}  // namespace QEV
