/*
 * Drives the promo strip from a ready package to scrolling icons. The panel takes its items when
 * enabled and again at package events, then registers as an ordered view, whose visibility
 * callback switches its children. The animated panel turns pointer input into a signed time scale;
 * Update eases it and hands the resulting speed to the movers. The sign of that speed decides
 * whether a returning button gets its next game from the `head` or the `tail` end.
 */
#include "promotion/promo/PromoUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/platform/Application.h"
#include "foundation/utils/Utils.h"
#include "foundation/views/OrderedViewsManager.h"
#include "promotion/promo/IMovable.h"
#include "promotion/promo/PromoButton.h"
#include "promotion/promo/PromoModule.h"

namespace PromoPlugin {
namespace {

bool IsMobilePlatform() {
  const engine::RuntimePlatform platform = engine::Application::platform();
  return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}

void CollectMovers(const engine::Transform& at, std::vector<engine::Ref<engine::Component>>& out) {
  for (const engine::Ref<engine::Component>& component : at.gameObject().components())
    if (component && dynamic_cast<IMovable*>(component.get())) out.push_back(component);
  for (int i = 0; i < at.childCount(); ++i) CollectMovers(*at.GetChild(i), out);
}

}  // namespace

// --- PromoUI ---

void PromoUI::Awake() {
  if (!engine::Application::isEditor() && !IsMobilePlatform()) {
    available_ = false;
    gameObject().SetActive(false);
    return;
  }
  canvas_group = GetComponent<engine::CanvasGroup>();
  if (!canvas_group) canvas_group = gameObject().AddComponent<engine::CanvasGroup>();
  Show(false);
}

void PromoUI::Show(bool visible) {
  // The panel object itself stays active, so it keeps its event subscription and its updates while
  // hidden.
  for (int i = 0; i < transform().childCount(); ++i) transform().GetChild(i)->gameObject().SetActive(visible);
}

void PromoUI::OnEnable() {
  if (!available_) return;
  // Picks up a package that became ready before the panel was listening.
  ProcessPackage();
  PromoModule::OnPackageReceived().Add({this, &PromoUI::ProcessPackage});
}

void PromoUI::OnDisable() {
  PromoModule::OnPackageReceived().Remove({this, &PromoUI::ProcessPackage});
  if (!is_active) return;
  QEV::OrderedViewsManager::RemoveView(this);
  is_active = false;
}

void PromoUI::ProcessPackage() {
  std::vector<PromoItemPtr> ready = PromoModule::GetPromoItems();
  // An empty package leaves the previous items in place.
  if (ready.empty()) return;
  items = std::move(ready);
  if (PromoModule::debug) {
    std::string order = "<color=green>PromoUI: items_order</color>";
    for (size_t i = 0; i < items.size(); ++i) order += "\n" + std::to_string(i) + " " + items[i]->app_alias;
    engine::Log::Warning(order);
  }
  if (is_active) return;
  is_active = true;
  QEV::OrderedViewsManager::AddView(this, viewOrder);
}

// --- PromoAnimatedUI ---

void PromoAnimatedUI::Awake() {
  PromoUI::Awake();
  if (!available_) return;
  movable_objects.clear();
  CollectMovers(transform(), movable_objects);
}

void PromoAnimatedUI::Update() {
  // Eases back to 1 or -1, keeping the direction, but not while a finger holds the strip. From 4
  // with a frame of 0.02 s the step is -3 * 0.006, giving 3.982. The cap of 1 on the factor
  // prevents overshoot after a long frame, and a size below 1.01 snaps.
  if (!focus && my_time_scale != 1) {
    const float sign = my_time_scale < 0 ? -1.0f : 1.0f;
    my_time_scale += (sign - my_time_scale) * std::min(1.0f, engine::Time::deltaTime() * scroll_inertia);
    if (std::fabs(my_time_scale) < 1.01f) my_time_scale = sign;
  }
  const float speed = my_time_scale * scroll_speed * engine::Time::deltaTime();
  if (speed == saved_speed) return;
  saved_speed = speed;
  for (const engine::Ref<engine::Component>& mover : movable_objects)
    if (auto* movable = dynamic_cast<IMovable*>(mover.get())) movable->SetSpeed(speed);
}

engine::Vector2 PromoAnimatedUI::ToScroller(engine::Vector2 screen) const {
  if (!scroller) return screen;
  // The pivot's position is subtracted: with x 100, width 200 and pivot 0.5 it lies at 200, so a
  // screen x of 250 becomes 50.
  const engine::Rect r = scroller->worldRect();
  const engine::Vector2 pivot = scroller->pivot();
  return {screen.x - (r.x + r.width * pivot.x), screen.y - (r.y + r.height * pivot.y)};
}

void PromoAnimatedUI::OnPointerDown(engine::PointerEventData& eventData) {
  focus = true;
  if (use_swipe) {
    touch_pos = ToScroller(eventData.position);
  } else {
    Position(eventData.position);
  }
}

void PromoAnimatedUI::OnDrag(engine::PointerEventData& eventData) {
  if (use_swipe) {
    if (focus) Swipe(eventData.position);
  } else {
    Position(eventData.position);
  }
}

void PromoAnimatedUI::OnPointerUp(engine::PointerEventData& eventData) {
  if (use_swipe && focus) Swipe(eventData.position);
  focus = false;
}

void PromoAnimatedUI::Swipe(engine::Vector2 screen) {
  const engine::Vector2 point = ToScroller(screen);
  const engine::Vector2 moved = point - touch_pos;
  const float distance = moved.magnitude();
  if (distance <= swipe_threshold) return;
  // Ends the gesture, so one press gives one swipe and the rest of the drag is ignored.
  focus = false;
  // The distance counts sideways movement too, but the direction comes from y alone. A downward
  // move of 60 gives a force of 4.5 and takes a scale of 1 to -3.5.
  const float force = std::min(distance / swipe_threshold * 1.5f, scroll_acceleration);
  my_time_scale = std::clamp(my_time_scale + (moved.y >= 0 ? force : -force), -max_swipe_forse, max_swipe_forse);
}

void PromoAnimatedUI::Position(engine::Vector2 screen) {
  if (!scroller) return;
  const engine::Rect r = scroller->rect();
  // Avoids dividing by zero below. With a top edge of 100, a point at 50 gives a scale of -7.5.
  if (r.yMax() == 0) return;
  const float y = std::clamp(ToScroller(screen).y, r.yMin(), r.yMax());
  my_time_scale = y / r.yMax() * -scroll_acceleration;
}

int PromoAnimatedUI::Wrap(int value) const {
  const int count = std::max<int>(1, static_cast<int>(items.size()));
  // The remainder of a negative number is negative in C++, hence the second step: for 5 items, -1
  // becomes 4. The minimum count of 1 avoids a division by zero.
  return ((value % count) + count) % count;
}

void PromoAnimatedUI::OnItemRepositioned(PromoButton* item, int total) {
  if (!item || items.empty()) return;
  const int count = static_cast<int>(items.size());
  int index = 0;
  // A button without a game yet extends the tail, which starts at -1, so the first four buttons
  // get games 0 to 3.
  if (item->GetIndex() < 0) {
    tail = Wrap(tail + 1);
    index = tail;
  } else {
    const int s = saved_speed < 0 ? -1 : 1;
    const bool small = total < 2 || count < 2;
    // Both ends move together. With ten games and ends 0 and 3, a forward step gives 1 and 4 and
    // hands out game 4; a step back then restores 0 and 3 and hands out game 0. The second test
    // sees the head already moved, so the order matters.
    if (head != tail || (s == -1 && !small)) head = Wrap(head + s);
    if (head != tail || (s == 1 && !small)) tail = Wrap(tail + s);
    index = s == 1 ? tail : head;
  }
  item->Init(*items[static_cast<size_t>(index)], index);
}

// --- PromoScroller ---

void PromoScroller::Awake() {
  // A target that is already set is kept; otherwise the nearest ancestor with the panel wins.
  for (engine::Transform* at = transform().parent(); at && !target; at = at->parent())
    target = at->gameObject().GetComponent<PromoAnimatedUI>();
}

void PromoScroller::OnPointerDown(engine::PointerEventData& eventData) {
  if (target) target->OnPointerDown(eventData);
}
void PromoScroller::OnDrag(engine::PointerEventData& eventData) {
  if (target) target->OnDrag(eventData);
}
void PromoScroller::OnPointerUp(engine::PointerEventData& eventData) {
  if (target) target->OnPointerUp(eventData);
}

}  // namespace PromoPlugin
