#pragma once
// The promo strip's panel: it shows the icons of the maker's other games on
// endlessly scrolling strips, only on mobile platforms (and in the editor),
// and only once a package of icons is ready. It competes for the screen as
// an ordered overlay view. PromoAnimatedUI adds the scrolling speed, which a
// swipe on the scroller speeds up or reverses, and hands the games to the
// buttons as they wrap around.
#include <vector>

#include "engine/core/Object.h"
#include "engine/objects/Component.h"
#include "engine/objects/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PointerEvents.h"
#include "foundation/views/IOrderedView.h"
#include "promotion/promo/PromoItem.h"

namespace PromoPlugin {

class PromoButton;

class PromoUI : public engine::Component, public QEV::IOrderedView {
 public:
  int viewOrder = -100;
  std::vector<PromoItemPtr> items;
  engine::CanvasGroup* canvas_group = nullptr;
  bool is_active = false;

  void OnVisibilityChanged(bool visible) override { Show(visible); }
  // Every direct child active or inactive.
  void Show(bool visible);
  // Takes the ready package; the first non-empty one registers the panel.
  void ProcessPackage();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  // False on a platform without the strip: the panel switched itself off.
  bool available_ = true;
};

class PromoAnimatedUI : public PromoUI {
 public:
  static constexpr float scroll_inertia = 0.3f;
  static constexpr float swipe_threshold = 20;
  static constexpr float max_swipe_forse = 10;
  static constexpr float scroll_acceleration = 15;
  static constexpr float scroll_speed = 25;

  bool use_swipe = true;
  bool focus = false;
  engine::Vector2 touch_pos;
  float my_time_scale = 1;
  float saved_speed = 0;
  int head = 0;
  int tail = -1;
  // The touch area (editor-set).
  engine::RectTransform* scroller = nullptr;
  // Every mover below the panel, inactive ones included.
  std::vector<engine::Ref<engine::Component>> movable_objects;

  void OnPointerDown(engine::PointerEventData& eventData);
  void OnDrag(engine::PointerEventData& eventData);
  void OnPointerUp(engine::PointerEventData& eventData);
  // Gives a button that came round the next game of the package.
  void OnItemRepositioned(PromoButton* item, int total);

 protected:
  void Awake() override;
  void Update() override;

 private:
  // The screen point in the scroller's local space (its pivot at zero).
  engine::Vector2 ToScroller(engine::Vector2 screen) const;
  void Swipe(engine::Vector2 screen);
  void Position(engine::Vector2 screen);
  int Wrap(int value) const;
};

// The pointer events of the scroller, handed to the panel (the binding the
// engine project makes on the scroller object). On an icon it lets a swipe
// that starts there scroll too; the icon's button still takes a tap, and a
// drag is no tap. Without a target it takes the panel above it.
class PromoScroller final : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IDragHandler,
                            public engine::IPointerUpHandler {
 public:
  PromoAnimatedUI* target = nullptr;

  void OnPointerDown(engine::PointerEventData& eventData) override;
  void OnDrag(engine::PointerEventData& eventData) override;
  void OnPointerUp(engine::PointerEventData& eventData) override;

 protected:
  void Awake() override;
};

}  // namespace PromoPlugin
