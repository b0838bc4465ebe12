#pragma once
// A hidden object, on every hidden-object template and on each copy placed in
// the room. A copy is found by a tap (TapObject) or by a drop on its target
// (DragObject), as the level's gather mode says.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/objects/Component.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/hiddenobjects/HOTypes.h"

namespace QEV {

class DragObject;

class HiddenObject : public engine::Component {
 public:
  static constexpr const char* kFoundLine = "Нашли нужный предмет";
  static constexpr int kFoundOrder = 3;

  // Editor data.
  HOType type = HOType::Empty;
  HOSize size = HOSize::Small;
  float rotate = 0;
  std::vector<engine::Ref<engine::Sprite>> objectSprites;
  // The registered template this object is built from.
  std::string templatePath;

  // Run time.
  bool isActive = false;
  engine::Ref<DragObject> gather;
  // Raised when an active copy is tapped or dropped on its target.
  engine::Event<HiddenObject*> OnMouseBDown;

  // A copy of this template under `parent`, woken, or null when the template
  // is not registered. The copy takes this template's data and look.
  HiddenObject* MakeCopy(engine::Transform& parent) const;

  // On a template: draws one of its looks.
  void SetSprite();
  engine::Ref<engine::Sprite> GetSprite() const;
  void SetSortingLayer(const SortingLayer& sortingSettings);
  void SetInteractible(bool enabled);
  void ActivateSpriteRenderers(bool enabled);
  // Straight down, half the vertical extent of its sprite.
  engine::Vector3 GetOffset() const;
  void OnEnd();
  // Feeds the attention timer: a hidden object was tapped or dropped.
  void NullV();
  void Hint(engine::Transform& hintArrow);

  // Tapped or dropped while active: on its way to its cell, never findable again.
  bool found() const { return found_; }

  engine::BoxCollider2D* collider() const { return _bxCollider.get(); }
  engine::SpriteRenderer* spriteRenderer() const { return _sprRenderer.get(); }
  engine::SpriteRenderer* shadow() const { return _shadow.get(); }

 protected:
  void Awake() override;

 private:
  engine::Ref<engine::BoxCollider2D> _bxCollider;
  engine::Ref<engine::SpriteRenderer> _sprRenderer;
  engine::Ref<engine::SpriteRenderer> _shadow;
  bool found_ = false;
};

}  // namespace QEV
