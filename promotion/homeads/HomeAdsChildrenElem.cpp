/*
 * Drives one card of the chest through closed, flipping and open. Init supplies the faces and the
 * click handler, and SetContent gives the card its game or takes it off the panel. The first
 * clicks run Flip; once the card is open, a click goes to OpenMarket. A non-empty `targetAlias`
 * marks a card that has a game, since SetContent sets it only together with an icon.
 */
#include "promotion/homeads/HomeAdsChildrenElem.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/platform/Application.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/store/ConstSettings.h"
#include "promotion/homeads/HomeAdsBaseOffer.h"

namespace QEV::PopularNotify {

std::string HomeAdsChildrenElem::StoreLink(const std::string& alias, const std::string& source) {
  if (!ConstSettings::IsStoreAlias(alias)) return {};
  return ConstSettings::GetUTMLink(alias, source, kMedium, ConstSettings::GetApplicationAlias(), "");
}

void HomeAdsChildrenElem::Init(engine::Ref<engine::Sprite> marketSprite, engine::Ref<engine::Sprite> closedSprite,
                               engine::Ref<engine::Sprite> openFace, bool isReadyToOpen) {
  if (button) {
    button->onClick.Add(engine::Action(this, &HomeAdsChildrenElem::OnPointerClick));
    button->SetInteractable(isReadyToOpen);
  }
  if (marketIcon) {
    marketIcon->SetSprite(marketSprite);
    // Without a market sprite, zero alpha makes the image invisible.
    marketIcon->SetColor(marketSprite ? engine::Color{1, 1, 1, 1} : engine::Color{1, 1, 1, 0});
  }
  if (panelIcon) panelIcon->SetSprite(closedSprite);
  openSprite = openFace;
}

void HomeAdsChildrenElem::SetContent(const std::string& alias, engine::Ref<engine::Sprite> icon) {
  if (!icon || !gameIcon) {
    gameObject().SetActive(false);
    // One card fewer to open: the chest may now be closed.
    if (OnOpenCard) OnOpenCard();
    return;
  }
  gameIcon->SetSprite(icon);
  targetAlias = alias;
}

void HomeAdsChildrenElem::OnPointerClick() {
  if (!isOpen_) {
    // Disabled for the whole turn, so a second tap cannot start another Flip beside this one; Flip
    // enables it again at its end.
    if (button) button->SetInteractable(false);
    StartRoutine(Flip());
    return;
  }
  OpenMarket();
}

void HomeAdsChildrenElem::SetYaw(engine::Vector3 angles, float y) {
  transform().SetLocalEulerAngles({angles.x, y, angles.z});
}

engine::Routine HomeAdsChildrenElem::Flip() {
  co_await engine::WaitForSeconds{kFlipDelay};
  const engine::Vector3 angles = transform().localEulerAngles();
  float y = angles.y;
  // From 0 degrees at 60 frames a second each step is 12 degrees, so the loop ends at 96 after
  // eight frames. The face is swapped there, where the card is nearly edge-on and the change
  // hardly shows.
  while (y < 90) {
    y += engine::Time::deltaTime() * kFlipSpeed;
    SetYaw(angles, y);
    co_await engine::NextFrame{};
  }
  // Checked only now, so a game that arrives during the delay or the first half of the turn is
  // still shown.
  if (!targetAlias.empty()) {
    if (panelIcon) panelIcon->SetSprite(openSprite);
    if (contentGroup) contentGroup->SetAlpha(1);
    if (glassIcon) glassIcon->SetColor({1, 1, 1, 170.0f / 255.0f});
  }
  while (y > 0) {
    y -= engine::Time::deltaTime() * kFlipSpeed;
    SetYaw(angles, y);
    co_await engine::NextFrame{};
  }
  // The last step can overshoot below zero, for example from 5 to -7, so the angles are set
  // exactly.
  transform().SetLocalEulerAngles({0, 0, 0});
  if (button) button->SetInteractable(true);
  if (targetAlias.empty()) {
    // Turned over without a game (its icon has not come): it counts as
    // looked at, so a chest whose icons never come can still be closed.
    turnedWithoutGame_ = true;
    if (OnOpenCard) OnOpenCard();
    // `isOpen_` stays false here, so the next tap flips the card again and may find its game by
    // then.
    co_return;
  }
  if (lightParticle) lightParticle->gameObject().SetActive(true);
  // Set before OnOpenCard, so a listener that asks isOpen() already sees this card as open.
  isOpen_ = true;
  if (OnOpenCard) OnOpenCard();
}

void HomeAdsChildrenElem::OpenMarket() {
  if (targetAlias.empty()) return;
  const std::string source = HomeAdsBaseOffer::LaunchedByPromotionNotification() ? "ChildrenBoxPush" : "ChildrenBox";
  const std::string link = StoreLink(targetAlias, source);
  // Tested before OnOpenMarket, so the handler is not asked about a card that has no page to open.
  if (link.empty()) {
    engine::Log::Warning("HomeAdsChildrenElem: the card's game has no valid store alias; no store page opened");
    return;
  }
  // An unset handler stops the store page just as a refusal does.
  if (!OnOpenMarket || !OnOpenMarket(targetAlias)) return;
  if (button) button->SetInteractable(false);
  // The source is the field's name and the alias its value, which keeps openings after a
  // notification launch apart from ordinary ones.
  const AnalyticsFields fields{{source, targetAlias},
                               {"Platform", std::string(engine::ToString(engine::Application::platform()))}};
  AnalyticsManager::Log(EnumToString(AnalyticsEvents::Promo), fields);
  engine::Application::OpenURL(link);
}

}  // namespace QEV::PopularNotify
