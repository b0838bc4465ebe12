#pragma once
// The ads configuration of the running game: the current AdsSettingsData
// record, the option listeners that push consent, debug and mute to the back
// end, the content listeners (children, families, rating), and the lookups of
// application identifiers and provider entries. Loaded on first use.
//
// Main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AdsEnums.h"
#include "ads/core/AdsSettingsData.h"
#include "ads/core/IMediationInfo.h"
#include "engine/core/Delegate.h"
#include "engine/platform/Application.h"
#include "foundation/ads/AdSize.h"
#include "foundation/ads/AdType.h"

namespace QEV::ADS {

class AdsSettings {
 public:
  AdsSettings() = delete;

  class IOptionsListener {
   public:
    virtual ~IOptionsListener() = default;
    virtual void OnConsentChanged(bool consent) = 0;
    virtual void OnNativeDebugChanged(bool debug) = 0;
    virtual void OnMuteAdSoundsChanged(bool muted) = 0;
  };

  // The values of the engine's remote-settings service that switch ad types,
  // intervals, analytics and the network blacklist at run time. The first
  // use of any operation subscribes to the service's updates and refreshes.
  class Remote {
   public:
    Remote() = delete;
    // Reads the intervals and the blacklist from the service into the settings.
    static void Refresh();
    // Refresh, then the back end is asked again which ad types are enabled.
    static void UpdateRemoteSettings();
    // "use_ad_banner", "use_ad_interstitial", "use_ad_rewarded"; other types
    // give the default.
    static bool IsAdTypeEnabled(AdType type, bool defaultValue);
    static int GetInterstitialInterval(int defaultValue);
    static int GetRefreshBannerDelay(int defaultValue);
    // "blacklist_ads" split at commas (empty parts dropped): provider
    // identifiers, or prefixes followed by "*". Empty when not defined.
    static const std::vector<std::string>& networksBlacklist();
    static bool IsCollectResponseInfo();
    static bool IsCollectAdAllowedInfo();
    static bool IsAllowedAdNoNetwork();
    // The raw number under `key` (a bool as 1 or 0), empty when the service
    // has none; reading it changes nothing.
    static std::optional<double> Get(const std::string& key);

   private:
    static void EnsureSetUp();
  };

  class Content {
   public:
    Content() = delete;
    class IListener {
     public:
      virtual ~IListener() = default;
      virtual void OnTaggedForChildrenChanged(bool tagged) = 0;
      virtual void OnDesignedForFamiliesChanged(bool families) = 0;
      virtual void OnRatingFilterChanged(Core::ContentRating rating) = 0;
    };
    static bool IsTaggedForChildren();
    static bool IsDesignedForFamilies();
    static Core::ContentRating GetContentRating();
    static void SetTaggedForChildren(bool tagged);
    static void SetDesignedForFamilies(bool families);
    static void SetContentRating(Core::ContentRating rating);
    // Listeners are not owned; each is listed once and told in list order.
    static void AddFiltersListener(IListener* listener);
    static void RemoveFiltersListener(IListener* listener);
  };

  static constexpr const char* resources_main_path = "AdsSettings";
  static constexpr const char* settings_local_cache_file_name = "AdsRemoteOrder";
  static constexpr const char* time_stamp_remote_update_prefs = "adsremotelasttime";
  static constexpr const char* last_info_prefs = "lastadsinfoshowmediation";
  static constexpr const char* editor_ad_mode_prefs = "useadineditormode";

  // The prefix of every ads log line.
  static std::string log_tag();

  // What Load hands the settings to build providers from; it may be called
  // again later with newer settings.
  using LoadComplete = engine::Delegate<void(const std::shared_ptr<AdsSettingsData>&)>;
  // The provider order for the in-house mediation: in the editor its own
  // record, on platforms other than Android and iOS the current settings, on
  // those two the order of the maker's promotion server merged over the
  // built-in one (a cached order younger than an hour without asking; the
  // download retries every 300 s of game time until it succeeds).
  static void Load(LoadComplete complete);
  // Merges the cached order at `path` into `result` and makes it current;
  // false (nothing changed) when the file holds no usable order.
  static bool LoadFromChache(const std::string& path, std::shared_ptr<AdsSettingsData> result,
                             const LoadComplete& complete);
  static void SaveRemoteToCache(const std::string& json_data);
  // The cache file "AdsRemoteOrder" in the temporary-cache folder.
  static std::string RemoteCachePath();

  // The current record (null only when none could be made); loads on first use.
  static std::shared_ptr<AdsSettingsData> settings();
  // Replaces the current record (the remote merge, tests).
  static void SetSettings(std::shared_ptr<AdsSettingsData> data);

  static std::string GetLocation();
  static bool IsWaitConsentToInitialize();
  static bool GetConsent();
  // Stores the consent and tells the options listeners; when start-up was
  // waiting for it, queues AdsManager::ForceInitialize for the next frame.
  static void SetConsent(bool consent);

  static int BannerRefreshDelay() { return GetBannerRefreshDelay(); }
  // Refused with a warning while the remote "refresh_banner" is 1 or more.
  static void BannerRefreshDelay(int value);
  static int GetBannerRefreshDelay();
  // Clamped to 10..32767.
  static void SetBannerRefreshDelay(int value);

  // Refused with a warning while the remote "delay_ad_intertitial" is 0 or more.
  static void SetInterstitialInterval(float seconds);
  static float GetInterstitialInterval();
  // Rewarded ads have no pacing.
  static void SetRewardedVideoInterval(float) {}
  static float GetRewardedVideoInterval() { return 0.0f; }

  static void SetNativeDebug(bool debug);
  static bool IsNativeDebugEnabled();

  static void SetMutedAdSounds(bool muted);
  static bool IsMutedAdSounds();
  // From the in-house mediation when the back end was muted.
  static void OnMuteAdSoundsChanged(bool muted);

  static Core::LoadingManagerMode loadingMode();
  static void loadingMode(Core::LoadingManagerMode mode);

  static bool forcePrepareAllNetworksMode();
  static void forcePrepareAllNetworksMode(bool prepare);

  // Listeners are not owned; each is listed once and told in list order.
  static void AddOptionsListener(IOptionsListener* listener);
  static void RemoveOptionsListener(IOptionsListener* listener);

  static std::string FindAppIDForNetwork(const std::string& network);
  static void SetAppIdForNetwork(const std::string& network, const std::string& app_id);
  static std::string FindDemoAppIDForNetwork(const std::string& network, engine::RuntimePlatform platform);

  static AdSize GetDefaultBannerSize();
  // The editor's test order by the preference "useadineditormode" (0 one test
  // network, 1 thirty test entries, 2 the house-ads test order), as a merge record.
  static std::shared_ptr<AdsSettingsData> CreateForEditor();
  // The first provider whose identifier matches, or null.
  static std::shared_ptr<Core::IMediationInfo> FindMediationInfo(const std::string& identifier);

  // Hooks that the layers above fill at start-up: the Android SDK's settings,
  // the in-house mediation's stack update, and the editor's own provider
  // order for Load. Unset hooks are skipped (Load then hands the current
  // settings in the editor too).
  struct Hooks {
    std::function<void(int)> setRefreshBannerDelay;
    std::function<void(Core::LoadingManagerMode)> setLoadingMode;
    std::function<void()> callUpdateManagers;
    std::function<std::shared_ptr<AdsSettingsData>()> createForEditor;
  };
  static inline Hooks hooks;

 private:
  struct State;
  static State& S();
};

}  // namespace QEV::ADS
