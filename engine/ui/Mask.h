#pragma once
// Clips the children to this object's graphic.
#include "engine/objects/Component.h"
#include "engine/objects/UiVersion.h"

namespace engine {

class Mask final : public Component {
 public:
  // Whether the masking graphic itself is shown.
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool show) { UiVersion::Set(showMaskGraphic_, show); }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine
