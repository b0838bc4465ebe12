#pragma once
// One card of the home-ads chest: tapped closed, it flips and shows its
// game's icon (or flips back when the game has none yet); tapped open, it
// opens that game's store page, once per panel.
#include <functional>
#include <string>

#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/objects/Component.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace QEV::PopularNotify {

class HomeAdsChildrenElem : public engine::Component {
 public:
  // Degrees per second of the flip.
  static constexpr float kFlipSpeed = 720;
  static constexpr float kFlipDelay = 0.2f;
  static constexpr const char* kMedium = "qev_referral";

  // Asked before the store opens; false stops it.
  std::function<bool(const std::string&)> OnOpenMarket;
  // The card has flipped open with a game.
  engine::Action OnOpenCard;

  engine::Ref<engine::Image> gameIcon;
  engine::Ref<engine::Image> panelIcon;
  engine::Ref<engine::Image> glassIcon;
  engine::Ref<engine::Image> marketIcon;
  engine::Ref<engine::CanvasGroup> contentGroup;
  engine::Ref<engine::ParticleSystem> lightParticle;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Sprite> openSprite;
  std::string targetAlias;

  bool isOpen() const { return isOpen_; }
  // Turned over once while its game's icon had not come.
  bool turnedWithoutGame() const { return turnedWithoutGame_; }

  void Init(engine::Ref<engine::Sprite> marketSprite, engine::Ref<engine::Sprite> closedSprite,
            engine::Ref<engine::Sprite> openFace, bool isReadyToOpen);
  // The card's game: without an icon the card leaves the panel.
  void SetContent(const std::string& alias, engine::Ref<engine::Sprite> icon);
  // The button's click.
  void OnPointerClick();

  // The store link of `alias` with this game's campaign data; empty for an
  // alias that is not a store alias (ConstSettings::IsStoreAlias).
  static std::string StoreLink(const std::string& alias, const std::string& source);

 private:
  engine::Routine Flip();
  void SetYaw(engine::Vector3 angles, float y);
  void OpenMarket();

  bool isOpen_ = false;
  bool turnedWithoutGame_ = false;
};

}  // namespace QEV::PopularNotify
