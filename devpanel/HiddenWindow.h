#pragma once
// The developer panel window: on a dark teal full-screen canvas, one
// scrolling column with the build, device, ads, rate-offer, popularity and
// notification information, rows of test buttons and toggles, the results of
// the last test ads, and the ad network status view (one coloured row per
// network of the shown ad type, stepped through by type). Built in code, one
// step a frame over four frames.
//
// The window lives as long as its canvas (HiddenInformation::WindowHolder):
// destroyed early, it stops its building and leaves every event it joined.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/core/IAdStatus.h"
#include "ads/core/IMediationInfo.h"
#include "devpanel/HiddenInformation.h"
#include "engine/core/Delegate.h"
#include "engine/ui/ScrollRect.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdType.h"
#include "framework/scenes/SceneOfferBase.h"

namespace QEV {

class HiddenInformation::HiddenWindow : public CanvasConstructor {
 public:
  using StatusPtr = std::shared_ptr<ADS::Core::IAdStatus>;

  static constexpr float rightScrollOffset = 25;
  static constexpr float controllsHeigh = 70;
  static constexpr float refresh_seconds = 10;

  // Where later subsystems plug in (set at static start-up; unset, the panel
  // shows that there is nothing): the popularity position of this game, and
  // the rate-the-app offer made fresh.
  static inline std::function<std::optional<int>()> popularityPosition;
  static inline std::function<std::unique_ptr<SceneManagement::SceneOfferBase>()> makeRateMeOffer;

  // The status rows of one ad type.
  class MediationView {
   public:
    MediationView(AdType type, engine::Transform* parent);
    // Rows from content y `position` down, one per status; gives the content
    // y below the last.
    float CreateView(float position, std::vector<StatusPtr> statuses);
    void TogleIgnoreMode(int index);
    void ToggleAll();
    void SetVisible(bool visible);

    AdType type;
    engine::Ref<engine::SceneObject> container;
    engine::Ref<engine::RectTransform> transform;
    std::vector<std::string> identifiers;
    std::vector<engine::Ref<engine::Text>> elements;
    std::vector<StatusPtr> status;
  };

  explicit HiddenWindow(std::string backToSceneName);
  ~HiddenWindow() override;

  void CloseWindow();
  void OnSwapDown();
  void OnSwapUp();
  void ToggleTestHelper(bool enabled);
  void CallNotification();
  void OnShowInterstitial();
  void OnShowRewarded();
  void OnRewardedrResult(const std::string& valid);
  void OnFullScreenAdClosed();
  void UpdateLastInterInfo();
  void OnToggledBanner(bool isEnabled);
  void MoveBannerTopBot(bool isBot);
  void MoveBannerLeft();
  void MoveBannerCenter();
  void MoveBannerRight();
  void RefreshBannerPlace();

  // --- The ad network status view ---
  void SetEnableADSIndicator();
  void UpdateAdsHeaderLabel();
  void OnEnableTypeChanged(bool isEnable);
  float CreateAllMediation();
  void CreateMediationView(AdType type);
  void OnAdStatusChanged(const StatusPtr& status);
  void UpdateAdStatus();
  void OnSwapLeft();
  void OnSwapAdsRight();
  static std::string GetStatusInfo(const ADS::Core::IAdStatus* status, int index, const std::string& identifier);

  // The info text, built from the machine, the app and the ads settings.
  static std::string InfoText();
  bool built() const { return built_; }
  AdType currentAdsType = AdType::None;
  MediationView* FindView(AdType type);
  const std::vector<std::pair<AdType, std::unique_ptr<MediationView>>>& views() const { return mediationViews; }

  engine::Ref<engine::Text> adsEnabledInfo, adsHeaderType, lastInterstitialInfo, lastRewardedInfo, infoText;
  engine::Ref<engine::Toggle> debugToggle, bannerDownToggle, enabledTypeToggle;
  engine::Ref<engine::Image> bannerPlace;
  engine::Ref<engine::RectTransform> mainContentTran;
  engine::Ref<engine::ScrollRect> mainScrollRect;
  float mediationPosition = 0;
  float contentHeight = 5;

 private:
  engine::Routine CreateGUI();
  void BuildInfoAndView();
  void BuildButtonRows();
  void BuildLastAdRows();
  void BuildStatusViewAndSubscribe();
  void SetContentHeight(float height);
  void Unsubscribe();
  void MoveBanner(AdPosition bottom, AdPosition top);
  void ShowView(AdType type, bool visible);
  void Step(int direction);

  std::string backToSceneName;
  std::vector<std::pair<AdType, std::unique_ptr<MediationView>>> mediationViews;
  engine::RoutineHandle building;
  engine::RoutineHandle refreshing;
  bool built_ = false;
  bool subscribed = false;
  bool fullScreenSubscribed = false;
  // The listeners this window joined, kept for leaving.
  engine::Delegate<void(const StatusPtr&)> statusListener;
  engine::Delegate<void(AdType, bool)> enabledListener;
  engine::Delegate<void(bool)> showBannerListener;
  engine::Action hideBannerListener, adClosedListener;
};

}  // namespace QEV
