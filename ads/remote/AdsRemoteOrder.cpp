// The provider order of the maker's promotion server: its signed address,
// and how its JSON is merged over the built-in settings.
#include <algorithm>
#include <array>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "ads/core/AdNetwork.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettingsData.h"
#include "engine/core/Exception.h"
#include "engine/platform/Application.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/store/MakerServers.h"
#include "foundation/utils/Utils.h"

namespace QEV::ADS {
namespace {

class KeyNotFoundException : public engine::Exception {
 public:
  using engine::Exception::Exception;
  std::string TypeName() const override { return "KeyNotFoundException"; }
};

constexpr const char* kSaltName = "adsOrder";
constexpr const char* kHouseLabel = "Endless";

// A query value: every byte but the unreserved ones of RFC 3986 as %XX.
std::string QueryValue(std::string_view text) {
  static constexpr std::string_view kUnreserved = "-._~";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char ch : text) {
    // Unsigned, so bytes from 0x80 up give valid indexes into kHex. Setting bit 0x20 folds upper
    // case onto lower case for the letter test. A space becomes "%20", and a two-byte UTF-8 letter
    // C3 A9 becomes "%C3%A9".
    const auto c = static_cast<unsigned char>(ch);
    const bool alnum = (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z');
    if (alnum || kUnreserved.find(ch) != std::string_view::npos) {
      out += ch;
      continue;
    }
    out += {'%', kHex[c >> 4], kHex[c & 0x0f]};
  }
  return out;
}

bool HasProviders(const AdsSettingsData& data) { return data.providers && !data.providers->empty(); }

// The three index lists, in the order Banner, Interstitial, Rewarded.
std::array<std::optional<std::vector<int>>*, 3> IndexLists(AdsSettingsData& data) {
  return {&data.Banner, &data.Interstitial, &data.Rewarded};
}
std::array<const std::optional<std::vector<int>>*, 3> IndexLists(const AdsSettingsData& data) {
  return {&data.Banner, &data.Interstitial, &data.Rewarded};
}
// Must keep the order of IndexLists: DropIndexesPastProviders uses one position for both.
constexpr std::array<const char*, 3> kListNames{"Banner", "Interstitial", "Rewarded"};

// The result points into data.providers and is valid only while that list keeps the entry.
const Mediation::MediationInfo* FindEqual(const AdsSettingsData& data, const Mediation::MediationInfo& entry) {
  if (!data.providers) return nullptr;
  for (const auto& candidate : *data.providers)
    if (candidate && candidate->Equals(&entry)) return candidate.get();
  return nullptr;
}

}  // namespace

// Throws when the alias, the salt or the server origin is empty, so callers must be ready to go
// without a remote order. An unsupported platform is logged and continues with digit 9.
std::string AdsSettingsData::BuildRemoteUrl(const std::string& location, engine::RuntimePlatform platform) {
  std::string digit;
  if (platform == engine::RuntimePlatform::IPhonePlayer) {
    digit = "1";
  } else if (platform == engine::RuntimePlatform::Android) {
    digit = "0";
  } else {
    AdsManager::LogError("Not supported platform for QEV mediation " + GetPlatformName(platform));
    digit = "9";
  }
  const std::string alias = ConstSettings::GetApplicationAlias(platform);
  if (alias.empty()) throw KeyNotFoundException("Alias");
  const std::string language =
      engine::Application::isEditor() ? "English" : engine::ToString(engine::Application::systemLanguage());
  const std::string salt = MakerServers::Salt(kSaltName);
  if (salt.empty()) throw engine::InvalidOperationException("the ad order's request-signing salt is not set");
  const std::string origin = MakerServers::origins().promotion;
  if (origin.empty()) throw engine::InvalidOperationException("the promotion server is not set");

  // The hash covers the raw alias, not its escaped form, followed by the digit and the salt.
  // Language and country are outside it, so adding a country leaves the hash unchanged.
  std::string url = origin + "/Scr/cas.php?platform=" + digit + "&bundle=" + QueryValue(alias) +
                    "&hash=" + Utils::Md5Sum(alias + digit + salt) + "&lang=" + QueryValue(language);
  if (!location.empty()) url += "&country=" + QueryValue(location);
  return url;
}

// Text that is empty, not JSON or not an object returns false with the record untouched. Otherwise
// the result says whether the record has a provider list afterwards, even an empty one.
bool AdsSettingsData::Overwrite(const std::string& jsonData) {
  if (jsonData.empty()) return false;
  nlohmann::json object;
  try {
    object = nlohmann::json::parse(jsonData);
  } catch (const std::exception& e) {
    AdsManager::LogError(std::string("AdsSettingsData: the order is not valid JSON: ") + e.what());
    return false;
  }
  if (!object.is_object()) {
    AdsManager::LogError("AdsSettingsData: the order is not a JSON object");
    return false;
  }
  // The old list goes first, so that the return value below does not report a list left from
  // before.
  if (providers && jsonData.find("providers", 1) != std::string::npos) providers.reset();
  Overwrite(object);
  DropIndexesPastProviders();
  return providers.has_value();
}

// Keeps only indexes that point at a non-null provider: with three providers, {0, 3, -1} becomes
// {0}. This has to happen before AddTargetAdToEnd appends an entry, or the stray 3 would suddenly
// point at the new one.
void AdsSettingsData::DropIndexesPastProviders() {
  if (!providers) return;
  const auto lists = IndexLists(*this);
  for (size_t t = 0; t < lists.size(); ++t) {
    if (!*lists[t]) continue;
    std::erase_if(**lists[t], [&](int index) {
      const bool points = index >= 0 && static_cast<size_t>(index) < providers->size() && providers->at(index);
      if (!points)
        AdsManager::LogError(std::string("AdsSettingsData: ") + kListNames[t] + " index " + std::to_string(index) +
                             " points at no provider, dropped");
      return !points;
    });
  }
}

// Merges data under this record. If both have providers, this record's order stays and data only
// fills in empty settings; if only this one has them, just the house entry may be added. With none
// here, data's order is taken over only when overwriteOrderIfEmpty is set. The additional values
// are merged in every case.
void AdsSettingsData::Overwrite(const AdsSettingsData& data, bool overwriteOrderIfEmpty) {
  if (HasProviders(*this) && HasProviders(data)) {
    for (auto& entry : *providers)
      if (entry && entry->settings.empty())
        if (const Mediation::MediationInfo* local = FindEqual(data, *entry)) entry->settings = local->settings;
    // The built-in record can switch an ad type off whatever the server says.
    const auto mine = IndexLists(*this);
    const auto local = IndexLists(data);
    for (size_t t = 0; t < mine.size(); ++t)
      if (!*local[t] || (*local[t])->empty()) *mine[t] = std::vector<int>{};
    const Mediation::MediationInfo house = Mediation::MediationInfo::CreateQEVTargetLow();
    if (!FindEqual(*this, house)) AddTargetAdToEnd();
  } else if (HasProviders(*this)) {
    AddTargetAdToEnd();
  } else if (overwriteOrderIfEmpty) {
    providers.emplace();
    if (data.providers)
      for (const auto& entry : *data.providers)
        if (entry) providers->push_back(std::make_shared<Mediation::MediationInfo>(*entry));
    // The lists are filled before AddTargetAdToEnd, which reads them to decide where the house
    // entry belongs.
    const auto mine = IndexLists(*this);
    const auto local = IndexLists(data);
    for (size_t t = 0; t < mine.size(); ++t) *mine[t] = local[t]->value_or(std::vector<int>{});
    AddTargetAdToEnd();
  }
  OverwriteAdditional(data);
}

// Fills only what is still unset here: empty ids, kNotSet flags, negative delays. An
// interstitial_delay of 0 therefore counts as set and stays. The exception is debugMode, which is
// taken from data regardless.
void AdsSettingsData::OverwriteAdditional(const AdsSettingsData& data) {
  for (auto [mine, local] : {std::pair{&admob_app_id, &data.admob_app_id},
                             std::pair{&applovin_app_id, &data.applovin_app_id},
                             std::pair{&ironsource_app_id, &data.ironsource_app_id}})
    if (!*mine || (*mine)->empty()) *mine = *local;
  for (auto [mine, local] : {std::pair{&children_tagged, data.children_tagged},
                             std::pair{&for_families, data.for_families}, std::pair{&ask_consent, data.ask_consent}})
    if (*mine == kNotSet) *mine = local;
  debugMode = data.debugMode;
  if (interstitial_delay < 0.0f) interstitial_delay = data.interstitial_delay;
  if (banner_refresh < 0) banner_refresh = data.banner_refresh;
  if (static_cast<int>(loadingMode) == kLoadingModeNotSet) loadingMode = data.loadingMode;
}

// Appends the low house entry to the lists that already use a QEVTarget provider. With QEVTarget
// at index 1 of two providers, Banner {0}, Interstitial {0, 1} and Rewarded {1}, the new entry
// gets index 2 and the lists become {0}, {0, 1, 2} and {1, 2}.
void AdsSettingsData::AddTargetAdToEnd() {
  if (!providers) return;
  const auto lists = IndexLists(*this);
  std::array<bool, 3> uses{};
  for (size_t i = 0; i < providers->size(); ++i) {
    const auto& entry = providers->at(i);
    if (!entry || entry->net != Core::AdNetwork::QEVTarget) continue;
    // A QEVTarget entry with this label ends the call with nothing changed, whether or not a list
    // uses it.
    if (entry->label_ == kHouseLabel) return;
    for (size_t t = 0; t < lists.size(); ++t)
      if (*lists[t] && std::ranges::find(**lists[t], static_cast<int>(i)) != (*lists[t])->end()) uses[t] = true;
  }
  if (std::ranges::none_of(uses, [](bool used) { return used; })) return;
  providers->push_back(std::make_shared<Mediation::MediationInfo>(Mediation::MediationInfo::CreateQEVTargetLow()));
  const int index = static_cast<int>(providers->size()) - 1;
  for (size_t t = 0; t < lists.size(); ++t)
    if (uses[t]) (*lists[t])->push_back(index);
}

}  // namespace QEV::ADS
