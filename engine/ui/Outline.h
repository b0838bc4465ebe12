#pragma once
// An outline round the text of this object: the renderer draws the text's
// glyphs four more times behind it, in the effect colour, shifted by the
// effect distance on both axes each way (right and up, right and down, left
// and up, left and down), in the canvas's units. The effect colour's alpha is
// taken times the text's own.
#include "engine/core/Math.h"
#include "engine/objects/Component.h"

namespace engine {

class Outline final : public Component {
 public:
  Color effectColor() const { return effectColor_; }
  void SetEffectColor(Color color) { effectColor_ = color; }
  Vector2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(Vector2 distance) { effectDistance_ = distance; }

 private:
  Color effectColor_{0, 0, 0, 0.5f};
  Vector2 effectDistance_{1, 1};
};

}  // namespace engine
