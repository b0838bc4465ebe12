#pragma once
// The language menu's sliding rectangle: ShowMenu opens it by its own size
// along `slide_direction` (and turns the rotator to 180 degrees), or closes
// it back to its local origin, at a constant rate in game time. Opening
// scrolls the menu to the current language's toggle on the next frame. A
// second ShowMenu during a movement reverses it from where it is.
#include <vector>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/localization/LangToggle.h"

namespace QEV {

class SlidingPanel : public engine::Component {
 public:
  bool default_hidden = true;
  bool sliderShown = false;
  bool isMoving = false;
  engine::Ref<engine::RectTransform> Slider;
  engine::Ref<engine::RectTransform> Rotator;
  engine::Ref<engine::ScrollRect> scroller;
  // Set y = 1 to slide up or y = -1 to slide down.
  engine::Vector2 slide_direction{0, 1};
  float sliderDeuration = 0.5f;
  std::vector<engine::Ref<LangToggle>> children;

  void ShowMenu();
  virtual void Init();
  engine::Vector2 GetSlidingTarget(bool show, const engine::RectTransform& rect) const;
  // The scroll share of the active toggle: index / (count - 1), 1 below two.
  float GetScrollPos(int active) const;
  void ScrollToActive(float position);

 protected:
  void Awake() override;
  void Start() override { Init(); }
};

}  // namespace QEV
