#pragma once
// One cell of the task panel: the picture of a kind to find and its check
// mark.
#include <functional>

#include "engine/objects/Component.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/minigames/hiddenobjects/HOTypes.h"

namespace QEV {

class PanelCell : public engine::Component {
 public:
  static constexpr const char* kCheckSound = "SelectItemInList";
  static constexpr engine::Color kFoundGrey{0.4f, 0.4f, 0.4f, 0.5f};
  static constexpr float kDuration = 0.5f;

  HOType type = HOType::Empty;
  engine::Ref<engine::Image> _hoImage;
  engine::Ref<engine::Image> _checkImage;

  // Without `isFade` the picture turns white; with it it keeps the cell
  // template's dimmed colour.
  void SetImage(engine::Ref<engine::Sprite> sprite, bool isFade);
  // A dimmed cell lights up, a white one greys out, with a scale punch;
  // then `callback`.
  void UnfadeShadow(std::function<void()> callback);
  void SetCheckMark();
};

}  // namespace QEV
