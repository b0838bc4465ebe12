#pragma once
// The ads configuration of one platform: built into the resources as
// "AdsSettings" + the platform name, and the record of the remote order JSON,
// whose keys are these field names (enums as their numbers).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/core/AdsEnums.h"
#include "ads/core/MediationInfo.h"
#include "engine/platform/Application.h"

namespace QEV::ADS {

class AdsSettingsData {
 public:
  // A flag or consent byte left unset in a record merged over another.
  static constexpr uint8_t kNotSet = 5;
  static constexpr int kLoadingModeNotSet = 255;

  // Indexes into `providers`, in request order.
  std::optional<std::vector<int>> Banner;
  std::optional<std::vector<int>> Interstitial;
  std::optional<std::vector<int>> Rewarded;
  std::optional<std::vector<std::shared_ptr<Mediation::MediationInfo>>> providers;
  std::optional<std::string> Location;
  std::optional<std::string> admob_app_id;
  std::optional<std::string> applovin_app_id;
  std::optional<std::string> ironsource_app_id;
  // Root address of the house-ads network.
  std::optional<std::string> target_ad_root;
  int allow_endless = 1;
  uint8_t children_tagged = 1;
  uint8_t for_families = 0;
  Core::ContentRating ratingFilter = Core::ContentRating::None;
  // 1 given, 0 refused, 2 not yet asked, 5 not set.
  uint8_t ask_consent = 0;
  bool analyticsCollection = true;
  bool debugMode = false;
  // Seconds; 0 switches pacing off, below 0 is not set.
  float interstitial_delay = 30.0f;
  // Seconds; below 0 is not set.
  int banner_refresh = 30;
  // Optimal by default; 255 is not set.
  Core::LoadingManagerMode loadingMode = Core::LoadingManagerMode::Optimal;
  Core::AdSizeName banner_size = Core::AdSizeName::Standard;

  // "Android", "IOS", "OSX", "Windows"; the engine's own name for the desktop
  // player; the empty string for others.
  static std::string GetPlatformName(engine::RuntimePlatform platform);
  // The platform's record from the resources, or a stand-in (see the .cpp).
  static std::shared_ptr<AdsSettingsData> GetForPlatform(engine::RuntimePlatform platform);

  // One demonstration AdMob entry for every ad type.
  void SetDemoSettings(engine::RuntimePlatform platform);
  // Marks every mergeable field as not set.
  void SetEmptyForOverwrite();

  // Merges the JSON object over this record: present keys replace fields
  // (null clears a nullable one), absent keys keep them, unknown keys are
  // ignored. A key of the wrong type is logged and keeps its field.
  void Overwrite(const nlohmann::json& object);
  // Parses `text` and merges it; false (and a log line) when it is not a JSON object.
  bool OverwriteFromJson(const std::string& text);
  nlohmann::json ToJson() const;

  // --- The remote order ---

  // The signed address of the provider order on the maker's promotion
  // server; an empty `location` adds no "country". Throws when the app has
  // no store alias for the platform, or the server or its salt is not set.
  static std::string BuildRemoteUrl(const std::string& location, engine::RuntimePlatform platform);
  // Parses the order text over this record; true when the record then has a
  // provider list. A text naming "providers" drops the current list first.
  // Index lists that point past the providers lose those indexes (logged).
  bool Overwrite(const std::string& jsonData);
  bool Overwrite(const char* jsonData) { return Overwrite(std::string(jsonData ? jsonData : "")); }
  // Merges the current settings `data` under this downloaded or cached order.
  void Overwrite(const AdsSettingsData& data, bool overwriteOrderIfEmpty);
  // Takes from `data` what the order leaves unset (see the .cpp).
  void OverwriteAdditional(const AdsSettingsData& data);
  // Where the order uses the house network without its "Endless" entry,
  // appends that entry as the last fallback of each ad type that uses it.
  void AddTargetAdToEnd();

 private:
  void DropIndexesPastProviders();
};

}  // namespace QEV::ADS
