#pragma once
// In a level played by dragging, each target (basket) takes only some of the
// things. This piece on the level's root shows which: every target carries a
// badge of its own colour, and every thing the badge of the target it goes
// to, drawn just over the thing wherever it is sorted (under a cover, while
// dragged, on its way to the panel). A level found by taps shows none.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/render/SpriteRenderer.h"

namespace QEV {

class HOLevel;

class BasketMarks : public engine::Component {
 public:
  // A badge: a white square behind a square of the target's colour.
  std::string badgeSprite = "Sprites/Common/White";
  // One colour a target, in the order of the level's target positions.
  std::vector<engine::Color> colours;
  // World units: a thing's badge, and a target's (bigger, seen from afar).
  float thingBadge = 0.4f;
  float targetBadge = 0.8f;

 protected:
  void LateUpdate() override;

 private:
  struct Badge {
    engine::Ref<engine::SpriteRenderer> owner;
    engine::Ref<engine::SpriteRenderer> frame;
    engine::Ref<engine::SpriteRenderer> colour;
    // Its owner is a thing (else a target), known when it is made.
    bool onThing = false;
  };

  void MarkAll(HOLevel& level);
  // Placed on its owner at the next late update.
  Badge AddBadge(engine::SpriteRenderer& owner, engine::Color colour, float size, bool onThing);

  bool marked_ = false;
  std::vector<Badge> badges_;
};

}  // namespace QEV
