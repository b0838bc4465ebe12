#pragma once
// A full-screen blur on the camera of the same object: while enabled, what
// the camera drew is blurred by `blurSize` screen pixels (a box blur of that
// radius) before the screen-space UI goes over it. A size of 0 leaves the
// picture as it is.
#include "engine/objects/Component.h"

namespace engine {

class BlurEffect final : public Component {
 public:
  float blurSize() const { return blurSize_; }
  // Negative sizes are taken as 0.
  void SetBlurSize(float size) { blurSize_ = size > 0 ? size : 0; }

 private:
  float blurSize_ = 3;
};

}  // namespace engine
