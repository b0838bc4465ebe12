#pragma once
// One provider entry of the mediation order; a JSON object in the remote order.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/core/IMediationInfo.h"

namespace QEV::ADS::Mediation {

class MediationInfo : public Core::IMediationInfo {
 public:
  std::string demo_id;
  std::string net;
  // The "label" key; the accessor label() carries the plain name.
  std::string label_;
  std::string settings;
  // The "lvl" key.
  int lvl_ = 0;
  Core::LoadingNetMode load_mode = Core::LoadingNetMode::Unknown;
  // Comma-separated system versions on which the entry is blocked: "<v", ">v" or "v".
  std::string blacklist_os;

  MediationInfo() = default;
  explicit MediationInfo(std::string network_name);
  MediationInfo(std::string network_name, std::string entry_label, std::string args);
  MediationInfo(std::string network_name, std::string entry_label, std::string args, int level);

  std::string network() const override { return net; }
  std::string label() const override { return label_; }
  std::string arguments() const override { return settings; }
  // net alone for an empty label, else net + "_" + label.
  std::string identifier() const override;
  int lvl() const override { return lvl_; }
  // Only while the mode is still Unknown.
  void SetLoadingModeDefault(Core::LoadingNetMode mode) override;
  bool IsDemo() const override { return settings == "DEMO"; }

  // Same net and label.
  bool Equals(const MediationInfo* other) const;
  bool operator==(const MediationInfo& other) const { return Equals(&other); }
  std::size_t GetHashCode() const { return std::hash<std::string>{}(identifier()); }
  std::string ToString() const;

  // Blocked by the remote network blacklist or by this entry's system blacklist.
  bool IsBlocked() const;
  // The same check against a given blacklist and system version.
  bool IsBlocked(const std::vector<std::string>& networks_blacklist, float system_version) const;

  // The house-ads entry of the lowest level.
  static MediationInfo CreateQEVTargetLow();

  // Present keys replace fields, absent keys keep them, unknown keys are
  // ignored; a key of the wrong type is logged and keeps its field.
  void Overwrite(const nlohmann::json& object);
  nlohmann::json ToJson() const;

 private:
  bool IsNetworkBlacklisted(const std::vector<std::string>& networks_blacklist) const;
  bool IsOsBlacklisted(float system_version) const;
};

}  // namespace QEV::ADS::Mediation

template <>
struct std::hash<QEV::ADS::Mediation::MediationInfo> {
  size_t operator()(const QEV::ADS::Mediation::MediationInfo& info) const noexcept { return info.GetHashCode(); }
};
