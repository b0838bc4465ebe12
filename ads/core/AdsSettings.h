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
#include "engine/platform/Application.h"
#include "foundation/ads/AdSize.h"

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

  // The remote values that own some settings. The remote-settings code fills
  // `value` and `networksBlacklist`; until then nothing is defined remotely.
  class Remote {
   public:
    Remote() = delete;
    // Network blacklist entries: an identifier, or a prefix followed by "*".
    static inline std::vector<std::string> networksBlacklist;
    // A remote number by key (a bool as 1 or 0), empty when not defined.
    static inline std::function<std::optional<double>(const std::string& key)> value;
    static std::optional<double> Get(const std::string& key);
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

  // Hooks that the layers above fill at start-up: the Android SDK's settings
  // and the in-house mediation's stack update. Unset hooks are skipped.
  struct Hooks {
    std::function<void(int)> setRefreshBannerDelay;
    std::function<void(Core::LoadingManagerMode)> setLoadingMode;
    std::function<void()> callUpdateManagers;
  };
  static inline Hooks hooks;

 private:
  struct State;
  static State& S();
};

}  // namespace QEV::ADS
