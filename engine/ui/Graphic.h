#pragma once
// The base of every UI component that shows something: a tint and whether
// pointer hits stop at it.
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

 protected:
  Graphic() = default;

 private:
  friend class UiDrawList;

  Color color_ = Color::white();
  bool raycastTarget_ = true;
  // Its item in the kept drawing order, for the build of that number.
  uint64_t drawnInBuild_ = 0;
  size_t drawIndex_ = 0;
};

}  // namespace engine
