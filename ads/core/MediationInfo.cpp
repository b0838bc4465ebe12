/*
 * Holds one provider entry, identified by net and label, and decides whether it is blocked.
 * IsBlocked tests the identifier against the network blacklist first, then the system version
 * against the entry's own rules. Overwrite merges a JSON object into the fields, so a partial
 * object changes only what it names, and ToJson writes the fields back under the same keys.
 */
#include "ads/core/MediationInfo.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <utility>

#include "ads/core/AdNetwork.h"
#include "ads/core/AdsJson.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "engine/core/Log.h"
#include "foundation/android/NativeUtils.h"
#include "foundation/utils/Utils.h"

namespace QEV::ADS::Mediation {

namespace {

// Drops empty pieces but keeps spaces, which the caller trims: "<5,, 9" gives "<5" and " 9".
std::vector<std::string> SplitNonEmpty(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= text.size()) {
    const size_t end = text.find(separator, start);
    const size_t stop = end == std::string::npos ? text.size() : end;
    if (stop > start) parts.push_back(text.substr(start, stop - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return parts;
}

// The whole text as a decimal number (invariant form), else empty.
std::optional<float> ParseDecimal(const std::string& text) {
  float value = 0.0f;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // from_chars ignores the locale, so the separator is always a point. The check of ptr refuses
  // leftover text: "6.0.1" stops at its second point and gives no value.
  const auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

std::string OneDecimal(float value) {
  // Enough for the largest float in this form: a sign, 39 digits, the point and one decimal.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.1f", static_cast<double>(value));
  return buffer;
}

}  // namespace

MediationInfo::MediationInfo(std::string network_name) : net(std::move(network_name)) {}

MediationInfo::MediationInfo(std::string network_name, std::string entry_label, std::string args)
    : net(std::move(network_name)), label_(std::move(entry_label)), settings(std::move(args)) {}

MediationInfo::MediationInfo(std::string network_name, std::string entry_label, std::string args, int level)
    : net(std::move(network_name)), label_(std::move(entry_label)), settings(std::move(args)), lvl_(level) {}

std::string MediationInfo::identifier() const { return label_.empty() ? net : net + "_" + label_; }

void MediationInfo::SetLoadingModeDefault(Core::LoadingNetMode mode) {
  if (load_mode == Core::LoadingNetMode::Unknown) load_mode = mode;
}

bool MediationInfo::Equals(const MediationInfo* other) const {
  // Equal entries share an identifier and therefore a hash. The reverse does not hold: net "A_B"
  // without a label and net "A" with label "B" both give "A_B", so the fields themselves are
  // compared.
  return other != nullptr && net == other->net && label_ == other->label_;
}

std::string MediationInfo::ToString() const {
  return settings.empty() ? identifier() + " with no settings" : identifier() + " with " + settings;
}

// This constructor leaves lvl_ at its default of 0.
MediationInfo MediationInfo::CreateQEVTargetLow() { return MediationInfo(Core::AdNetwork::QEVTarget, "Endless", ""); }

bool MediationInfo::IsBlocked() const {
  return IsBlocked(AdsSettings::Remote::networksBlacklist(), NativeUtils::GetSystemVersion());
}

bool MediationInfo::IsBlocked(const std::vector<std::string>& networks_blacklist, float system_version) const {
  if (IsNetworkBlacklisted(networks_blacklist)) return true;
  return IsOsBlacklisted(system_version);
}

bool MediationInfo::IsNetworkBlacklisted(const std::vector<std::string>& networks_blacklist) const {
  try {
    const std::string id = identifier();
    for (const std::string& raw : networks_blacklist) {
      const std::string entry = Utils::Trimmed(raw);
      if (!entry.empty() && entry.back() == '*') {
        // A star at the end makes the entry a prefix: "Net*" matches "Net" and "Net_High", and "*"
        // alone matches every identifier. Elsewhere a star is an ordinary character, and case
        // counts.
        if (id.starts_with(entry.substr(0, entry.size() - 1))) return true;
      } else if (id == entry) {
        return true;
      }
    }
  } catch (const std::exception& e) {
    // An exception is logged and the entry then counts as not blacklisted.
    engine::Log::Error(AdsSettings::log_tag() + "blacklist net: " + e.what());
  }
  return false;
}

bool MediationInfo::IsOsBlacklisted(float system_version) const {
  // A negative version matches no rule, not even one of the form "<v".
  if (blacklist_os.empty() || system_version < 0.0f) return false;
  try {
    for (const std::string& raw : SplitNonEmpty(blacklist_os, ',')) {
      std::string part = Utils::Trimmed(raw);
      if (part.empty()) continue;
      if (part.front() == '<' || part.front() == '>') {
        const std::string number = Utils::Trimmed(part.substr(1));
        const std::optional<float> limit = ParseDecimal(number);
        if (!limit) {
#ifndef NDEBUG
          engine::Log::Debug("Parse " + number);
#endif
          // An unreadable limit drops only this rule; the rest of the list is still tested.
          continue;
        }
        // Both comparisons are strict: "<5" blocks 4.4 but not 5.0, and ">9" does not block 9.0.
        if (part.front() == '<' ? system_version < *limit : system_version > *limit) return true;
        continue;
      }
      // Exact versions are compared as text with one decimal, which avoids float equality. "9"
      // becomes "9.0" and matches a system version of 9.0, but not 9.1.
      if (part.find('.') == std::string::npos) part += ".0";
      if (part == OneDecimal(system_version)) return true;
    }
  } catch (const std::exception& e) {
    engine::Log::Error(AdsSettings::log_tag() + "blacklist OS: " + e.what());
  }
  return false;
}

void MediationInfo::Overwrite(const nlohmann::json& object) {
  // Anything but an object leaves the entry untouched. New values for net or label also change its
  // equality and hash.
  if (!object.is_object()) return;
  Json::Read("MediationInfo", object, "demo_id", demo_id);
  Json::Read("MediationInfo", object, "net", net);
  Json::Read("MediationInfo", object, "label", label_);
  Json::Read("MediationInfo", object, "settings", settings);
  Json::Read("MediationInfo", object, "lvl", lvl_);
  Json::ReadEnum("MediationInfo", object, "load_mode", load_mode);
  Json::Read("MediationInfo", object, "blacklist_os", blacklist_os);
}

nlohmann::json MediationInfo::ToJson() const {
  // The keys mirror those read by Overwrite; a new field must be added to both to survive a round
  // trip.
  return nlohmann::json{{"demo_id", demo_id},   {"net", net},
                        {"label", label_},      {"settings", settings},
                        {"lvl", lvl_},          {"load_mode", Json::Write(load_mode)},
                        {"blacklist_os", blacklist_os}};
}

}  // namespace QEV::ADS::Mediation
