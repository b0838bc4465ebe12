#pragma once
// The game's static entry to advertising. It reaches the back end only
// through AdsInterop and the small banner only through its lifecycle, and
// owns what no back end decides: which back end starts, the pacing between
// interstitials, the pairing of a rewarded ad with the caller's callbacks,
// and the ad-request analytics event "QEV_AdShows".
//
// Back ends live in higher layers: they register a factory here at static
// start-up (RegisterBackEnd), and ForceInitialize creates the one of the
// platform. Without a back end every query answers false or empty and every
// show fails, queueing its closed event for the next frame.
//
// Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/IAdStatus.h"
#include "ads/core/IAdsInternalManager.h"
#include "ads/core/IMediationInfo.h"
#include "ads/core/ISmallBannerAdLifecycle.h"
#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"
#include "foundation/ads/AdType.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/app/AgentEvent.h"
#include "foundation/events/SafeEvent.h"

namespace QEV {

class AdsManager {
 public:
  AdsManager() = default;

  using StatusListener = engine::Delegate<void(const std::shared_ptr<ADS::Core::IAdStatus>&)>;

  // A back end of one kind: the in-house mediation (every platform but
  // Android) or the Android mediation bridge.
  enum class BackEndKind { Mediation, AndroidBridge };
  struct BackEnd {
    // Creates the back end with the enabled ad types.
    std::function<std::unique_ptr<IAdsManager>(AdTypeFlags enabled)> create;
    // Mediation: run once, 1 s of real time after creation (loads the providers).
    std::function<void(IAdsManager&)> started;
    // Android bridge: status listening on (true) or off (false).
    std::function<void(IAdsManager&, bool)> statusListening;
  };
  static void RegisterBackEnd(BackEndKind kind, BackEnd back_end);

  // Static start-up entry after the first scene has loaded; also queued by
  // AdsSettings::SetConsent when start-up waited for consent.
  static void ForceInitialize();

  // --- Ad types ---
  static bool IsAdsEnabled(AdTypeFlags types);
  // Neither None nor Rewarded alone.
  static bool IsAdsEnabled();
  // Everything when true, Rewarded alone when false.
  static void SetAdsEnabled(bool enabled);
  static void EnableAdTypes(AdTypeFlags types);
  static void DisableAdTypes(AdTypeFlags types);
  static bool IsAdsProcessing(AdType type);
  static bool IsAdReady(AdType type);
  static bool IsInterstitialReady() { return IsAdReady(AdType::Interstitial); }
  static bool IsRewardedReady() { return IsAdReady(AdType::Rewarded); }

  // The AdsInterop events of the same meaning.
  static SafeEvent<void(AdType, bool)>& OnAdsEnabled() { return AdsInterop::OnAdsEnabled(); }
  static engine::Event<>& OnInterstitialShown() { return AdsInterop::OnInterstitialShown; }
  static SafeEvent<void()>& OnInterstitialClosed() { return AdsInterop::OnInterstitialClosed(); }
  static engine::Event<>& OnRewardedShown() { return AdsInterop::OnRewardedShown; }
  static SafeEvent<void()>& OnRewardedClosed() { return AdsInterop::OnRewardedClosed(); }
  static engine::Event<>& OnRewardedComplete() { return AdsInterop::OnRewardedCompleted; }

  // --- Small banner (each logs "Small Banner Lifecycle not found" without one) ---
  // The current lifecycle, or null. Not owned, except the plain one that the
  // static set-up creates through the factory below.
  static ISmallBannerAdLifecycle* smallBannerLifecycle();
  // Every lifecycle calls this when constructed; the latest one wins.
  static void RegisterSmallBannerLifecycle(ISmallBannerAdLifecycle* lifecycle);
  // A lifecycle being destroyed calls this; clears it when it is the current one.
  static void UnregisterSmallBannerLifecycle(ISmallBannerAdLifecycle* lifecycle);
  // Makes the plain lifecycle for the static set-up; set at static start-up.
  static void SetDefaultSmallBannerFactory(std::function<std::unique_ptr<ISmallBannerAdLifecycle>()> factory);

  static void ShowSmallBanner(AdPosition pos);
  static void HideSmallBanner();
  static void RefreshSmallBannerForCurrentScene();
  static void RefreshSmallBanner(AdPosition pos, AdSize size);
  static bool GetBannerVisible();
  static AdPosition GetAdPos();
  static AdSize GetAdSize();
  // Zero unless the banner is visible and enabled; the adaptive and smart
  // sizes are first resolved to the area they really take, so never negative.
  static engine::Vector2 GetBannerSizeInPX();

  // --- Interstitials ---
  // True when shown or already on screen; false queues the closed event.
  static bool ShowInterstitial(bool ignore_delay);
  static void ShowInterstitial() { ShowInterstitial(false); }
  static float GetInterDelayLeft();
  // Less than 0.1 s left.
  static bool IsInterDelayPassed();
  static void ResetLastInterstitialTime();
  static void SetInterDelayDone();
  static bool IsDisplayedInterstitial();

  // --- Rewarded ads ---
  static bool ShowRewardedVideoAd(bool not_used);
  // `successful` runs once when the ad completes, `fail` once when it closes
  // without completing; neither when the show request fails. The callbacks
  // are bound to the ad shown for them: a repeated or late report of one ad
  // never reaches the callbacks of another. The trailing flags have no effect.
  static bool TryShowRewardedVideoAd(engine::Action successful, engine::Action fail, bool = false, bool = true);
  static bool ShowRewardedElseInterAd(engine::Action successful, engine::Action fail, bool = false);
  static bool IsDisplayedRewardedVideo();
  static bool IsRewardedDelayPassed() { return true; }
  static float GetRewardedDelayLeft() { return 0.0f; }
  static void ResetLastRewardedTime() {}
  static void SetRewardedDelayDone() {}
  // From the back ends, on the main thread, before the AdsInterop call of the same meaning.
  static void RewardedComplete();
  static void RewardedClosed();

  // --- Generic show ---
  static bool Show(AdType type, const std::optional<std::string>& network = std::nullopt);

  // --- Mediation information ---
  static std::string GetInfoLastActiveAd(AdType type);
  static std::vector<std::shared_ptr<ADS::Core::IAdStatus>> GetAdStatus(AdType type);
  static std::vector<std::shared_ptr<ADS::Core::IMediationInfo>> GetAdOrder(AdType type);
  static void AddStatusChangedListener(StatusListener listener);
  static void RemoveStatusChangedListener(const StatusListener& listener);
  static constexpr AgentEvent<void(const std::shared_ptr<ADS::Core::IAdStatus>&)> OnStatusChanged{
      &AddStatusChangedListener, &RemoveStatusChangedListener};
  static void ChangeAdStatus(const std::shared_ptr<ADS::Core::IAdStatus>& status);
  // Someone listens to OnStatusChanged.
  static bool HasStatusListeners();

  // --- Logging of the whole ads library ---
  // Information only while the settings' debugMode is on.
  static void Log(const std::string& message);
  static void LogWarning(const std::string& message);
  static void LogError(const std::string& message);

  // The "QEV_AdShows" events.
  static void AdInterstitialAnanlyticsCall(bool allowed);
  static void AdRewardedAnanlyticsCall();

 private:
  struct State;
  struct RewardedShow;
  // Explicit lazy set-up: marks itself done before creating the plain banner
  // lifecycle, whose registration comes back here.
  static State& S();
  static void CallRewardOnInterstitialClosed();
  static void AddRewardedCallbacks(RewardedShow& show, engine::Action successful, engine::Action fail);
  static bool JoinShownRewarded(engine::Action& successful, engine::Action& fail);
  // Asks the back end for a rewarded ad that the callbacks are bound to.
  static bool ShowRewarded(engine::Action successful, engine::Action fail);
  static void SendAdShows(AdType type, bool allowed);
  static bool IsAndroid();
};

// Static aliases whose first argument is ignored.
class ManagerGoogle : public AdsManager {
 public:
  static bool IsAdmobEnabled() { return IsAdsEnabled(); }
  template <class X>
  static void HideSmallBanner(const X&) {
    AdsManager::HideSmallBanner();
  }
  template <class X>
  static void ShowSmallBanner(const X&, AdPosition pos) {
    AdsManager::ShowSmallBanner(pos);
  }
  template <class X>
  static bool ShowInterstitial(const X&, bool ignore_delay) {
    return AdsManager::ShowInterstitial(ignore_delay);
  }
  template <class X>
  static void ShowFullscreenBanner(const X&, bool ignore_delay) {
    AdsManager::ShowInterstitial(ignore_delay);
  }
  template <class X, class Y>
  static bool ShowRewardedVideoAd(const X&, const Y&) {
    return AdsManager::ShowRewardedVideoAd(false);
  }
};

}  // namespace QEV
