/*
 * Builds the ads record of a platform and converts it from and to JSON. GetForPlatform reads the
 * resource text, merges it over a default record through OverwriteFromJson and Overwrite, and
 * falls back to empty or demonstration settings when no usable text exists. The merge works key by
 * key, so a bad value costs only its own field. The ad type lists hold indexes into the provider
 * list, so code that changes one has to keep the other in step.
 */
#include "ads/core/AdsSettingsData.h"

#include <exception>

#include "ads/core/AdNetwork.h"
#include "ads/core/AdsJson.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "engine/resources/Resources.h"

namespace QEV::ADS {

namespace Json {
// Only logs; keeping the old value is up to the caller, as Overwrite does by leaving its provider
// list unassigned.
void LogWrongType(const char* record, const std::string& key) {
  AdsManager::LogError(std::string(record) + ": key '" + key + "' has the wrong type, kept the old value");
}
void LogUnknownValue(const char* record, const std::string& key, const std::string& value) {
  AdsManager::LogError(std::string(record) + ": key '" + key + "' has the unknown value " + value + ", dropped");
}
}  // namespace Json

namespace {
constexpr const char* kRecord = "AdsSettingsData";

bool IsMobile(engine::RuntimePlatform platform) {
  return platform == engine::RuntimePlatform::Android || platform == engine::RuntimePlatform::IPhonePlayer;
}
}  // namespace

// The result is also the suffix of the resource name, so Android loads "AdsSettingsAndroid".
// Changing a string here means renaming the matching resource.
std::string AdsSettingsData::GetPlatformName(engine::RuntimePlatform platform) {
  switch (platform) {
    case engine::RuntimePlatform::Android:
      return "Android";
    case engine::RuntimePlatform::IPhonePlayer:
      return "IOS";
    case engine::RuntimePlatform::OSXPlayer:
      return "OSX";
    case engine::RuntimePlatform::WindowsPlayer:
      return "Windows";
    case engine::RuntimePlatform::LinuxPlayer:
      // The desktop player this game runs on has its own record.
      return engine::ToString(platform);
    default:
      return {};
  }
}

// Never returns null. A parsed resource is used as it is, apart from the editor check below.
// Without one, a desktop player outside the editor gets empty lists, while the editor, Android and
// iOS get the demonstration entry.
std::shared_ptr<AdsSettingsData> AdsSettingsData::GetForPlatform(engine::RuntimePlatform platform) {
  const std::string name = GetPlatformName(platform);
  const bool editor = engine::Application::isEditor();
  auto data = std::make_shared<AdsSettingsData>();

  bool loaded = false;
  if (const auto text = engine::Resources::LoadText(std::string(AdsSettings::resources_main_path) + name)) {
    loaded = data->OverwriteFromJson(*text);
    if (!loaded) data = std::make_shared<AdsSettingsData>();
  }

  if (loaded) {
    const bool no_providers = !data->providers || data->providers->empty();
    // Limited to the editor's current target, because AdsSettings also loads the record of the
    // other mobile platform there. The demonstration entry replaces the providers, the ad type
    // lists and the AdMob identifier; the other loaded fields stay.
    if (editor && platform == engine::Application::platform() && no_providers) {
      AdsManager::LogError("Something went wrong! Ads Settings do not have provider layers. Set DEMO layer.");
      data->SetDemoSettings(platform);
    }
    return data;
  }

  if (!editor && !IsMobile(platform)) {
    data->providers.emplace();
    // Present but empty lists differ from unset ones: ToJson writes the provider list as [] here,
    // and as null when it is unset.
    data->Banner.emplace();
    data->Interstitial = data->Banner;
    data->Rewarded = data->Banner;
    return data;
  }
  data->SetDemoSettings(platform);
  return data;
}

void AdsSettingsData::SetDemoSettings(engine::RuntimePlatform platform) {
  providers.emplace();
  providers->push_back(std::make_shared<Mediation::MediationInfo>(Core::AdNetwork::Admob, "DEMO", "DEMO"));
  // Index 0 is the single entry added above, so the provider list must be replaced, not extended,
  // for this to point at it.
  Banner = std::vector<int>{0};
  Interstitial = Banner;
  Rewarded = Banner;
  admob_app_id = AdsSettings::FindDemoAppIDForNetwork(Core::AdNetwork::Admob, platform);
}

// These fields are not optional, so each needs a number outside its normal range to mean not set.
// The interval uses -1 because 0 already means no pacing. The optional fields are left untouched.
void AdsSettingsData::SetEmptyForOverwrite() {
  ask_consent = kNotSet;
  children_tagged = kNotSet;
  for_families = kNotSet;
  interstitial_delay = -1.0f;
  banner_refresh = -1;
  loadingMode = static_cast<Core::LoadingManagerMode>(kLoadingModeNotSet);
}

void AdsSettingsData::Overwrite(const nlohmann::json& object) {
  if (!object.is_object()) return;
  Json::Read(kRecord, object, "Banner", Banner);
  Json::Read(kRecord, object, "Interstitial", Interstitial);
  Json::Read(kRecord, object, "Rewarded", Rewarded);
  if (auto it = object.find("providers"); it != object.end()) {
    if (it->is_null()) {
      providers.reset();
    } else if (it->is_array()) {
      // Entries are collected aside and moved in only when every item is an object. With [{...},
      // 7] the second item stops the loop and the old list stays whole. A valid list replaces the
      // old one; its entries start from defaults and are not merged with earlier ones.
      std::vector<std::shared_ptr<Mediation::MediationInfo>> entries;
      bool ok = true;
      for (const auto& item : *it) {
        if (!item.is_object()) {
          ok = false;
          break;
        }
        auto entry = std::make_shared<Mediation::MediationInfo>();
        entry->Overwrite(item);
        entries.push_back(std::move(entry));
      }
      if (ok) {
        providers = std::move(entries);
      } else {
        Json::LogWrongType(kRecord, "providers");
      }
    } else {
      Json::LogWrongType(kRecord, "providers");
    }
  }
  Json::Read(kRecord, object, "Location", Location);
  Json::Read(kRecord, object, "admob_app_id", admob_app_id);
  Json::Read(kRecord, object, "applovin_app_id", applovin_app_id);
  Json::Read(kRecord, object, "ironsource_app_id", ironsource_app_id);
  Json::Read(kRecord, object, "target_ad_root", target_ad_root);
  Json::Read(kRecord, object, "allow_endless", allow_endless);
  Json::Read(kRecord, object, "children_tagged", children_tagged);
  Json::Read(kRecord, object, "for_families", for_families);
  Json::ReadEnum(kRecord, object, "ratingFilter", ratingFilter);
  Json::Read(kRecord, object, "ask_consent", ask_consent);
  Json::Read(kRecord, object, "analyticsCollection", analyticsCollection);
  Json::Read(kRecord, object, "debugMode", debugMode);
  Json::Read(kRecord, object, "interstitial_delay", interstitial_delay);
  Json::Read(kRecord, object, "banner_refresh", banner_refresh);
  // Passes 255 as an extra number because SetEmptyForOverwrite stores it in this field as the
  // not-set mark.
  Json::ReadEnum(kRecord, object, "loadingMode", loadingMode, {kLoadingModeNotSet});
  Json::ReadEnum(kRecord, object, "banner_size", banner_size);
}

// Both failure checks come before the merge, so false means the record is unchanged. Text such as
// [1, 2] parses but is refused as not an object. True means only that the merge ran; single keys
// may still have been logged and skipped.
bool AdsSettingsData::OverwriteFromJson(const std::string& text) {
  nlohmann::json object;
  try {
    object = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    AdsManager::LogError(std::string(kRecord) + ": not valid JSON: " + e.what());
    return false;
  }
  if (!object.is_object()) {
    AdsManager::LogError(std::string(kRecord) + ": JSON is not an object");
    return false;
  }
  Overwrite(object);
  return true;
}

nlohmann::json AdsSettingsData::ToJson() const {
  nlohmann::json object = nlohmann::json::object();
  object["Banner"] = Json::Write(Banner);
  object["Interstitial"] = Json::Write(Interstitial);
  object["Rewarded"] = Json::Write(Rewarded);
  if (providers) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& entry : *providers)
      if (entry) list.push_back(entry->ToJson());
    object["providers"] = std::move(list);
  } else {
    // An unset list is written as null, which Overwrite reads back as unset; an empty list is
    // written as [] and stays an empty list.
    object["providers"] = nullptr;
  }
  object["Location"] = Json::Write(Location);
  object["admob_app_id"] = Json::Write(admob_app_id);
  object["applovin_app_id"] = Json::Write(applovin_app_id);
  object["ironsource_app_id"] = Json::Write(ironsource_app_id);
  object["target_ad_root"] = Json::Write(target_ad_root);
  object["allow_endless"] = allow_endless;
  // Written as plain numbers, so a not-set mark such as 5 is written too and survives a round
  // trip.
  object["children_tagged"] = children_tagged;
  object["for_families"] = for_families;
  object["ratingFilter"] = Json::Write(ratingFilter);
  object["ask_consent"] = ask_consent;
  object["analyticsCollection"] = analyticsCollection;
  object["debugMode"] = debugMode;
  object["interstitial_delay"] = interstitial_delay;
  object["banner_refresh"] = banner_refresh;
  object["loadingMode"] = Json::Write(loadingMode);
  object["banner_size"] = Json::Write(banner_size);
  return object;
}

}  // namespace QEV::ADS
