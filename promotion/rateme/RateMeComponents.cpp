/*
 * Turns taps on the rate dialogue into static events and draws the dialogue's own feedback. A star
 * tap goes out twice: through OnStarClicked to the module and the rate buttons, and through
 * StarLights to the enabled stars, which relight themselves. Tap handlers call
 * RateMeModule::Listen() before they raise anything, because the module subscribes at its first
 * use and would miss an earlier event. The panel and the question text take their clip and words
 * from the module when they are enabled.
 */
#include "promotion/rateme/RateMeComponents.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "foundation/views/OrderedViewsManager.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "promotion/rateme/RateMeModule.h"

namespace RateMePlugin {
namespace {

// Every enabled star hears where the tapped star is.
QEV::SafeEvent<void(bool, float)>& StarLights() {
  static QEV::SafeEvent<void(bool, float)> event;
  return event;
}

}  // namespace

// --- StarScript ---

QEV::SafeEvent<void(bool, float)>& StarScript::OnStarClicked() {
  static QEV::SafeEvent<void(bool, float)> event;
  return event;
}

void StarScript::Awake() {
  if (!img) img = GetComponent<engine::Image>();
}

void StarScript::OnEnable() {
  StarLights().Add({this, &StarScript::Light});
  SetAlpha(dim_alpha);
}

void StarScript::OnDisable() { StarLights().Remove({this, &StarScript::Light}); }

float StarScript::WorldX() const {
  if (const engine::RectTransform* rect = gameObject().rectTransform()) {
    const engine::Rect r = rect->worldRect();
    // The place follows the pivot: a rectangle at x 100, 40 wide, with pivot 0.5 gives 120.
    return r.x + r.width * rect->pivot().x;
  }
  return transform().position().x;
}

void StarScript::OnPointerDown(engine::PointerEventData&) {
  RateMeModule::Listen();
  const float x = WorldX();
  OnStarClicked().Invoke(positive, x);
  StarLights().Invoke(positive, x);
}

// With stars at 10, 20 and 30, a tap on the one at 20 lights 10 and 20 and dims 30. The tapped
// star lights too, as both sides of the comparison come from WorldX.
void StarScript::Light(bool, float x) { SetAlpha(WorldX() <= x ? 1.0f : dim_alpha); }

void StarScript::SetAlpha(float alpha) {
  if (!img) return;
  engine::Color color = img->color();
  color.a = alpha;
  img->SetColor(color);
}

// --- RateButtonScript ---

QEV::SafeEvent<void()>& RateButtonScript::OnRateClicked() {
  static QEV::SafeEvent<void()> event;
  return event;
}

void RateButtonScript::Awake() {
  if (!btn) btn = GetComponent<engine::Button>();
  if (!animator) animator = GetComponent<engine::Animator>();
  if (btn) btn->onClick.Add({this, &RateButtonScript::Action});
}

void RateButtonScript::OnEnable() {
  if (ignoreStars) return;
  if (btn) btn->SetInteractable(false);
  if (animator) animator->SetEnabled(false);
  StarScript::OnStarClicked().Add({this, &RateButtonScript::OnStar});
}

void RateButtonScript::OnDisable() { StarScript::OnStarClicked().Remove({this, &RateButtonScript::OnStar}); }

void RateButtonScript::OnStar(bool, float) {
  if (btn) btn->SetInteractable(true);
  if (animator) animator->SetEnabled(true);
}

void RateButtonScript::Action() {
  RateMeModule::Listen();
  // Must be set before the event, since the module's handler reads the flag to choose between a
  // positive and a negative rating.
  if (ignoreStars) RateMeModule::SetPositive(true);
  if (btn && btn->interactable()) OnRateClicked().Invoke();
}

// --- CloseButton ---

QEV::SafeEvent<void()>& CloseButton::OnClose() {
  static QEV::SafeEvent<void()> event;
  return event;
}

void CloseButton::Awake() {
  if (auto* button = GetComponent<engine::Button>()) {
    viaButton_ = true;
    button->onClick.Add({this, &CloseButton::Action});
  }
}

void CloseButton::OnPointerClick(engine::PointerEventData&) {
  if (!viaButton_) Action();
}

void CloseButton::Action() {
  RateMeModule::Listen();
  if (OnClose().Count() > 0) {
    OnClose().Invoke();
    return;
  }
  QEV::SceneManagement::SceneLoaderBase::SwitchToScene(QEV::SceneManagement::SceneLoaderBase::first_scene());
}

// --- PanelScript ---

void PanelScript::OnEnable() {
  PrepareFade();
  QEV::OrderedViewsManager::AddView(this, order);
  RateMeModule::PlaySound(true);
}

void PanelScript::OnDisable() { QEV::OrderedViewsManager::RemoveView(this); }

void PanelScript::OnVisibilityChanged(bool visible) {
  const float scale = visible ? 1.0f : 0.0f;
  // Scaling to 0 hides the panel without disabling it, so OnDisable does not run and the view
  // keeps its place.
  transform().SetLocalScale({scale, scale, scale});
}

void PanelScript::PrepareFade() {
  if (!img) return;
  engine::Color color = img->color();
  // At or below the target (about 0.39) the fade starts from 0; above it, from double the alpha,
  // so 0.5 starts at 1.0 and sinks.
  color.a = color.a <= target_alpha ? 0.0f : color.a * 2;
  img->SetColor(color);
  animate = true;
}

void PanelScript::Update() {
  if (!animate || !img) return;
  engine::Color color = img->color();
  // Unscaled time keeps the fade going while the game is paused; at one unit of alpha a second, 0
  // to the target takes about 0.4 seconds.
  const float step = engine::Time::unscaledDeltaTime();
  if (color.a < target_alpha) {
    color.a = std::min(target_alpha, color.a + step);
  } else {
    color.a = std::max(target_alpha, color.a - step);
  }
  img->SetColor(color);
  // Exact equality works because min and max above end on target_alpha itself.
  if (color.a == target_alpha) animate = false;
}

// --- TextScript ---

void TextScript::OnEnable() {
  if (!txt) txt = GetComponent<engine::Text>();
  if (txt) txt->SetText(RateMeModule::GetLocalisedText());
}

}  // namespace RateMePlugin
