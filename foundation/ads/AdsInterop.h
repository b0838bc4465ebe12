#pragma once
// Lets every library talk about ads without the advertising library: holds
// the back end, forwards show and hide requests to it, keeps the flags that
// say a full-screen ad is on screen, hides the ordered overlay views while one
// is up, raises the ad events, and keeps the enabled ad types saved under
// "typesadsavailable".
//
// Around a full-screen ad: the shown flag goes up before the back end is
// asked (so whatever it does at once sees it); on acceptance the views hide
// and the shown event fires. The matching closed call runs the closed
// listeners, then shows the views again, then lowers the flag. A close that
// the back end reports from inside its show call is handled once that call
// has returned (after the shown event when it accepted), so the game is never
// left paused behind a closed ad. A back end whose show throws gets its flag
// taken back, and the exception goes on to the caller.
//
// The plain events are guarded as a whole (a throwing listener is logged
// under "AdsInterop" and the rest of that call is skipped); the closed events,
// OnAdsEnabled and OnRefreshBannerAd run every listener and drop throwing ones.
//
// Main thread only; back ends that hear from other threads go through
// NextFrameCall::Add first.
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"
#include "foundation/ads/AdType.h"
#include "foundation/ads/IAdsManager.h"
#include "foundation/events/SafeEvent.h"

namespace QEV {

class AdsInterop {
 public:
  AdsInterop() = delete;

  using Network = std::optional<std::string>;

  // An interstitial / a rewarded ad is on screen.
  static bool interstitial_shown();
  static bool rewarded_shown();

  // The back end, or null until the advertising library sets one. It is not
  // owned and must stay alive while set.
  static IAdsManager* manager();
  static void SetManager(IAdsManager* manager);

  // Small, Interstitial and Rewarded go to their own show; other types give false.
  static bool ShowAd(AdType type, const Network& network = std::nullopt);
  static bool ShowBannerAd(const Network& network = std::nullopt);
  static bool ShowInterstitialAd(const Network& network = std::nullopt);
  static bool ShowRewarded(const Network& network = std::nullopt);
  static bool HideAd(AdType type);

  // From the advertising library: the interstitial closed (or failed to load).
  static void InterstitialClosed();
  // The reward is earned.
  static void RewardedCompleted();
  // The rewarded ad closed (or failed to load).
  static void RewardedClosed();

  static void RefreshBannerAd(AdPosition ad_pos, AdSize ad_size);

  static AdTypeFlags GetEnabledAdTypes();
  // Stores and saves a new set, then passes it on to the back end.
  static void EnableAdTypes(AdTypeFlags types);
  // Tells the back end which types are enabled; raises OnAdsEnabled for each
  // type whose state changed. Without a back end, the error "Manager is null".
  static void RefreshAdTypesStatus();

  static bool IsMutedAdSounds();
  static void SetMutedAdSounds(bool muted);

  // Plain events. ShowBannerAd raises OnShowBannerAd with false.
  static inline engine::Event<bool> OnShowBannerAd;
  static inline engine::Event<> OnHideBannerAd;
  static inline engine::Event<> OnInterstitialShown;
  static inline engine::Event<> OnRewardedShown;
  static inline engine::Event<> OnRewardedCompleted;

  // Safe events: (type, enabled now), and the two closes.
  static SafeEvent<void(AdType, bool)>& OnAdsEnabled() { return adTypeEnabled; }
  static SafeEvent<void()>& OnInterstitialClosed() { return interstitialClosed; }
  static SafeEvent<void()>& OnRewardedClosed() { return rewardedClosed; }

  static inline SafeEvent<void(AdPosition, AdSize)> OnRefreshBannerAd;

 private:
  struct FullScreen;
  struct State;
  static State& S();
  static bool ShowFullScreen(FullScreen& ad, AdType type, engine::Event<>& shown, SafeEvent<void()>& closed,
                             const Network& network);
  static void EndShowCall(FullScreen& ad, SafeEvent<void()>& closed);
  static void CloseFullScreen(FullScreen& ad, SafeEvent<void()>& closed);

  static inline SafeEvent<void(AdType, bool)> adTypeEnabled;
  static inline SafeEvent<void()> interstitialClosed;
  static inline SafeEvent<void()> rewardedClosed;
};

}  // namespace QEV
