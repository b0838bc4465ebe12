#pragma once
// The card panel of the home-ads chest: lays out one card per selected
// children's game (one in portrait or after a notification launch, else the
// list's count, drawn at random), scales them in, and closes the chest once
// every card is open and the child taps the blocker, when a store page was
// opened and the game resumes, or when no card is left.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/objects/Component.h"
#include "engine/render/Sprite.h"
#include "engine/resources/Resources.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/objects/Transform.h"
#include "framework/settings/Language.h"
#include "promotion/popular/HomeChildrenAdsData.h"

namespace QEV::PopularNotify {

class HomeAdsBox;
class HomeAdsChildrenElem;

class HomeChildrenBox : public engine::Component {
 public:
  struct LocalizationAudio {
    Language lang = Language::None;
    engine::Ref<engine::AudioClip> clip;
  };

  // Seconds the panel waits for the data once the cards are due.
  static constexpr float kWaitForData = 2;
  static constexpr float kScaleInSeconds = 1.5f;

  engine::Ref<HomeAdsBox> adsBox;
  // The template of one card; its root carries a HomeAdsChildrenElem.
  const engine::Template* gamePanelElemTemplate = nullptr;
  // The full-screen catcher shown with the cards; its button closes the
  // chest once every card is open.
  engine::Ref<engine::SceneObject> blocker;
  engine::Ref<engine::RectTransform> gamesContainer;
  engine::Ref<engine::Sprite> ollopLogo;
  engine::Ref<engine::Sprite> otherLogo;
  engine::Ref<engine::Sprite> openSprite;
  std::vector<LocalizationAudio> soundsOnShowIcons;
  engine::Ref<engine::Sprite> marketIcon;

  std::vector<engine::Ref<HomeAdsChildrenElem>> elements;
  HomeChildrenAdsData contentAds;
  bool isMarketOpen = false;
  engine::Ref<engine::AudioSource> audioSource;
  bool isReadyToOpen = false;
  bool openAutomatic = false;

  // Asks for the data (the cards come with it).
  void InitAds();
  void InitContent(HomeChildrenAdsData::DataPtr data);
  // Shows the cards, or waits up to kWaitForData for them.
  void Show();
  void SkipShow();
  void UnlockItems();
  // True the first time: one store page per panel.
  bool OnOpenMarket(const std::string& alias);
  void OnOpenCard();
  void OnBlockerclick();

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;

 private:
  void InstantiateElement(size_t contentIndex);
  void PlayShowVoice();
  void CloseChest();
  void StopListening();
  engine::Routine SkipShowLater();

  bool listening_ = false;
};

}  // namespace QEV::PopularNotify
