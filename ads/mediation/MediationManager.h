#pragma once
// The ads back end on every platform but Android: the system's own waterfall
// mediation. It wraps one provider per ad network (NetworkWrapper) and runs
// one manager per ad type (banner, interstitial, rewarded). A newer order
// replaces the managers: the new ones take over matching slots (and the one
// on screen), the old ones are retired.
//
// Mediation actions are reported as the analytics event "QEV_AdEvent".
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ads/core/AdsSettingsData.h"
#include "ads/core/IAdsInternalManager.h"
#include "ads/mediation/AdProvider.h"

namespace QEV::ADS::Core {

class AdBaseManager;
class BannerManager;
class InterstitialManager;
class RewardedManager;
class NetworkWrapper;

class MediationManager : public IAdsInternalManager {
 public:
  using SettingsCallback = std::function<void(std::shared_ptr<AdsSettingsData>)>;
  // Loads the order and hands it on; the remote order plugs in here.
  using SettingsLoader = std::function<void(SettingsCallback)>;

  MediationManager() = default;

  // Registers the mediation as AdsManager's back end of every platform but
  // Android (done at static start-up).
  static void RegisterAsBackEnd();

  // The order loader: by default the current AdsSettings record.
  static void SetSettingsLoader(SettingsLoader loader);
  // The provider table the orders pick from: by default the built-in one.
  static void SetProviderTable(std::span<const Mediation::ProviderEntry> table);

  // Loads the order and creates or updates the providers with it.
  static void LoadProvidersInfo();
  // Throws std::invalid_argument for a null record.
  static void CreateOrUpdateProviders(std::shared_ptr<AdsSettingsData> settings);
  // Retires every manager and drops the networks (end of a test session).
  static void Shutdown();

  static std::shared_ptr<AdBaseManager> GetManager(AdType type);
  static std::shared_ptr<NetworkWrapper> FindProvider(const std::string& network);
  static void CallUpdateManagers();

  // --- IAdsManager ---
  bool ShowAd(AdType type, const std::optional<std::string>& network) override;
  bool HideAd(AdType type) override;
  bool IsAdLoaded(AdType type) override;
  bool IsEnabled(AdType type) override;
  void SetEnabled(AdType type, bool enabled) override;
  void SetMutedAdSounds(bool muted) override;

  // --- IAdsInternalManager ---
  std::string GetInfoLastActiveAd(AdType type) override;
  std::vector<std::shared_ptr<IAdStatus>> GetAdMediationStatus(AdType type) override;
  std::vector<std::shared_ptr<IMediationInfo>> GetAdMediationOrder(AdType type) override;

  // A remote switch for an ad type: true unless "use_ad_banner",
  // "use_ad_interstitial" or "use_ad_rewarded" is defined as off.
  static bool IsAdTypeEnabledRemotely(AdType type, bool default_value);
  // The remote "allow_ad_no_net" (false when not defined).
  static bool IsAllowedAdNoNetwork();

 private:
  struct State;
  static State& S();
};

}  // namespace QEV::ADS::Core
