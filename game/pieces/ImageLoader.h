#pragma once
// A UI image in two variants: Russian for the language Russian, English for
// every other language. Shown when enabled.
#include "engine/objects/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace QEV {

class ImageLoader : public engine::Component {
 public:
  engine::Ref<engine::Sprite> enlishImage;
  engine::Ref<engine::Sprite> russianImage;

  void SetImage();

 protected:
  void OnEnable() override { SetImage(); }

 private:
  engine::Ref<engine::Image> image;
};

}  // namespace QEV
