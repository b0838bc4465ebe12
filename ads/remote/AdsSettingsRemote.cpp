// The remote values that switch ad types, intervals, analytics and the
// network blacklist at run time.
#include <cmath>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "ads/core/AdsSettings.h"
#include "engine/platform/RemoteSettings.h"
#include "foundation/ads/AdsInterop.h"

namespace QEV::ADS {
namespace {

using engine::RemoteSettings;

std::vector<std::string>& Blacklist() {
  static std::vector<std::string> blacklist;
  return blacklist;
}

// Empty parts are skipped and spaces are kept: "a,,b," gives "a" and "b". The start may equal the
// text's length, as after a final comma; find then gives npos, which min cuts back to the length.
std::vector<std::string> SplitNonEmpty(const std::string& text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t comma = std::min(text.find(',', start), text.size());
    if (comma > start) parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  return parts;
}

// The interval cut to whole seconds, kept inside what an int holds.
int WholeSeconds(float seconds) {
  if (!std::isfinite(seconds)) return 0;
  // Compared as double, which holds both int limits exactly, and clamped before the cast, because
  // casting an out-of-range value is undefined. 30.9 gives 30.
  const double whole = std::trunc(static_cast<double>(seconds));
  if (whole <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  if (whole >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(whole);
}

}  // namespace

void AdsSettings::Remote::EnsureSetUp() {
  static bool set_up = false;
  if (set_up) return;
  // Set before Refresh, which calls EnsureSetUp again; otherwise the two would call each other
  // without end.
  set_up = true;
  RemoteSettings::Updated() += engine::Action(&UpdateRemoteSettings);
  Refresh();
}

// The record's present values serve as the defaults for the remote ones. The delay passes through
// whole seconds, so a local 30.9 is stored as 30 when no remote value replaces it. The blacklist
// is replaced even when there is no settings record.
void AdsSettings::Remote::Refresh() {
  EnsureSetUp();
  if (const auto data = AdsSettings::settings()) {
    data->interstitial_delay = static_cast<float>(
        RemoteSettings::GetInt("delay_ad_intertitial", WholeSeconds(data->interstitial_delay)));
    AdsSettings::SetBannerRefreshDelay(RemoteSettings::GetInt("refresh_banner", data->banner_refresh));
  }
  Blacklist() = SplitNonEmpty(RemoteSettings::GetString("blacklist_ads", ""));
}

void AdsSettings::Remote::UpdateRemoteSettings() {
  // The new values must be in place before the back end is told to look at the ad types again.
  Refresh();
  // Before a back end exists there is nobody to ask again; it reads the
  // values when it starts.
  if (AdsInterop::manager()) AdsInterop::RefreshAdTypesStatus();
}

// Types without a switch of their own get the caller's default.
bool AdsSettings::Remote::IsAdTypeEnabled(AdType type, bool defaultValue) {
  EnsureSetUp();
  switch (type) {
    case AdType::Small:
      return RemoteSettings::GetBool("use_ad_banner", defaultValue);
    case AdType::Interstitial:
      return RemoteSettings::GetBool("use_ad_interstitial", defaultValue);
    case AdType::Rewarded:
      return RemoteSettings::GetBool("use_ad_rewarded", defaultValue);
    default:
      return defaultValue;
  }
}

// Asks the remote value directly and falls back on the caller's default, not on the settings
// record that Refresh updates.
int AdsSettings::Remote::GetInterstitialInterval(int defaultValue) {
  EnsureSetUp();
  return RemoteSettings::GetInt("delay_ad_intertitial", defaultValue);
}

int AdsSettings::Remote::GetRefreshBannerDelay(int defaultValue) {
  EnsureSetUp();
  return RemoteSettings::GetInt("refresh_banner", defaultValue);
}

// Refers to the live list: the next Refresh replaces its contents, so copy it to keep names or
// iterators beyond that.
const std::vector<std::string>& AdsSettings::Remote::networksBlacklist() {
  EnsureSetUp();
  return Blacklist();
}

bool AdsSettings::Remote::IsCollectResponseInfo() {
  EnsureSetUp();
  return RemoteSettings::GetBool("analytics_response_info", false);
}

bool AdsSettings::Remote::IsCollectAdAllowedInfo() {
  EnsureSetUp();
  return RemoteSettings::GetBool("analytics_ad_allowed", false);
}

bool AdsSettings::Remote::IsAllowedAdNoNetwork() {
  EnsureSetUp();
  return RemoteSettings::GetBool("allow_ad_no_net", false);
}

// Gives numbers and switches as a double, with true as 1.0 and false as 0.0. A missing key and a
// value of another type both give nullopt, so the caller cannot tell them apart.
std::optional<double> AdsSettings::Remote::Get(const std::string& key) {
  const std::optional<RemoteSettings::Value> value = RemoteSettings::Get(key);
  if (!value) return std::nullopt;
  if (const bool* b = std::get_if<bool>(&*value)) return *b ? 1.0 : 0.0;
  if (const int* i = std::get_if<int>(&*value)) return *i;
  if (const float* f = std::get_if<float>(&*value)) return *f;
  return std::nullopt;
}

}  // namespace QEV::ADS
