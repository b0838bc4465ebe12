#pragma once
// The ads back end on Android: the outside ad-mediation SDK, reached through
// the engine's bridge to Android runtime classes. Shows, queries and banner
// placement are calls on the SDK's bridge object; the SDK's reports come
// back through the callback proxies and the status listener, which act on
// them at the next frame. A call the SDK fails is logged and answered as
// "no" (a show as not asked, so the closed event still comes).
//
// Main thread only, like every back end.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/android/AdCallback.h"
#include "ads/android/AdStatusListener.h"
#include "ads/core/IAdsInternalManager.h"
#include "engine/android/JavaClass.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"
#include "foundation/ads/AdType.h"

namespace QEV::ADS::Android {

class MediationBridge : public Core::IAdsInternalManager {
 public:
  // The bridge, or null when the build has no SDK (said once) or the SDK
  // refuses to start (logged): the game then goes on without ads.
  static std::unique_ptr<MediationBridge> Create(const std::optional<std::string>& appID, AdTypeFlags adTypes);

  // Throws BridgeException when the SDK's bridge class is missing or fails.
  MediationBridge(const std::optional<std::string>& appID, AdTypeFlags adTypes);
  ~MediationBridge() override;
  MediationBridge(const MediationBridge&) = delete;
  MediationBridge& operator=(const MediationBridge&) = delete;

  std::string GetInfoLastActiveAd(AdType type) override;
  std::vector<std::shared_ptr<Core::IAdStatus>> GetAdMediationStatus(AdType type) override;
  std::vector<std::shared_ptr<Core::IMediationInfo>> GetAdMediationOrder(AdType type) override;

  // True means "asked": a failed show comes back through onShowFailed.
  bool ShowAd(AdType type, const std::optional<std::string>& network) override;
  bool HideAd(AdType type) override;
  bool IsAdLoaded(AdType type) override;
  bool IsEnabled(AdType type) override;
  void SetEnabled(AdType type, bool enabled) override;
  // The SDK takes no mute from here.
  void SetMutedAdSounds(bool) override {}

  // The banner refresh of AdsInterop: a 0x0 size moves the banner only.
  void onRefreshPosition(AdPosition pos, AdSize size);
  // Registers the status listener with the SDK once; the second call does nothing.
  void EnableStatusChangedListener();
  void DisableStatusChangedListener();
  bool statusListenerEnabled() const { return statusListenerEnabled_; }

  AdTypeFlags GetActiveAdFlags();
  void SetBannerSize(AdSize size);
  AdSize GetBannerSize();
  void SetBannerPosition(AdPosition position);
  AdPosition GetBannerPosition();

 private:
  // One call on the SDK's object; a failure is logged and gives `fallback`.
  template <class R, class... A>
  R Call(const char* member, R fallback, A&&... args);
  // The same for calls without a result; false when it failed.
  template <class... A>
  bool Send(const char* member, A&&... args);

  engine::android::ObjectRef obj;
  std::shared_ptr<AdStatusListener> statusListener;
  bool statusListenerEnabled_ = false;
  // The proxies handed to the latest show of each type; made anew per show.
  std::shared_ptr<InterstitialAdCallback> interstitialCallback;
  std::shared_ptr<RewardedAdCallback> rewardedCallback;
};

}  // namespace QEV::ADS::Android
