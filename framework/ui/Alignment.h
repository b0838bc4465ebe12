#pragma once
// Places its object relative to the edges or the centre of what the game's
// camera sees, once: when created, or on its first frame without awakeApply.
// Set the fields with the object inactive, as a scene builder does.
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/render/Camera.h"

namespace QEV {

class Alignment : public engine::Component {
 public:
  enum class vAlignment : int32_t { none = 0, top = 1, center = 2, bottom = 3, centerRelative = 4 };
  enum class hAlignment : int32_t { none = 0, left = 1, center = 2, right = 3, centerRelative = 4 };

  bool awakeApply = true;
  // Obsoleted! Use Aligment.centerRelative each axis instead!
  // When set, both axes are placed as centerRelative.
  bool relative = false;
  vAlignment vAlign = vAlignment::none;
  hAlignment hAlign = hAlignment::none;
  // World units from the edge or centre; for centerRelative a fraction of
  // the half width (or height): 1 is the right (top) edge, -1 the left (bottom).
  float xOffset = 0;
  float yOffset = 0;

  // Places the object now. Without a camera it logs an error and stays put.
  void SetAlignment();

  // `current` moved on the aligned axes; z stays. Without a camera: an error
  // and `current` unchanged.
  static engine::Vector3 CalculatePosition(engine::Vector3 current, const engine::Camera* camera,
                                           hAlignment h, vAlignment v, float x_offset, float y_offset);
  // The offsets that CalculatePosition would need to give `position`.
  // Without a camera: an error and (0, 0).
  static engine::Vector2 CalculateOffsetForPosition(engine::Vector3 position, const engine::Camera* camera,
                                                    hAlignment h, vAlignment v);

  // Deprecated! Can be removed. Use CalculateOffsetForPosition instead.
  // Switches both axes to centerRelative with the offsets that keep the
  // object where it is. Without a camera: an error, nothing changes.
  void GetRelativePosition();

 protected:
  void Awake() override;
  void Start() override;
};

}  // namespace QEV
