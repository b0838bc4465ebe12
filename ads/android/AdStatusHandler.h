#pragma once
// One network's status as the mediation SDK reports it, and the JSON lists
// the SDK answers with: {"infos": [status, ...]} and {"infos": [{"name": ...}]}.
// The SDK's text is outside input: a malformed text gives an empty list, a
// record whose type or state is no known number is logged and dropped, and
// nothing throws.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/core/IAdStatus.h"
#include "ads/core/IMediationInfo.h"
#include "engine/android/JavaClass.h"

namespace QEV::ADS::Android {

class AdStatusHandler : public Core::IAdStatus {
 public:
  AdType type = AdType::None;
  std::string name;
  Core::AdStatus state = Core::AdStatus::Pending;
  // 1 when an ad is loaded.
  int ready = 0;
  std::string error;
  // The network adapter's version.
  std::string version;
  // The bridge object that reported it; weak, so a record kept by the
  // developer panel never keeps the SDK's objects alive.
  std::weak_ptr<engine::android::JavaObject> bridge;

  // One status object; null (logged) when it is not one.
  static std::shared_ptr<AdStatusHandler> FromJson(const nlohmann::json& object);
  // One status report text; null (logged) when it is not one.
  static std::shared_ptr<AdStatusHandler> Parse(const std::string& text);

  AdType GetAdType() const override { return type; }
  Core::AdStatus status() const override { return state; }
  std::string GetIdentifier() const override { return name; }
  std::string GetNetwork() const override { return name; }
  std::string GetMediationInfo() const override { return version; }
  std::string GetError() const override { return error; }
  bool IsReady() const override { return ready == 1; }
  // Asks the SDK to ignore or stop ignoring this network for this type.
  void ToggleIgnoreMode() override;
  std::string GetLoadingMode() const override { return {}; }
};

struct AdStatusArray {
  std::vector<std::shared_ptr<AdStatusHandler>> infos;
  static AdStatusArray Parse(const std::string& text);
};

struct MediationInfoArray {
  std::vector<std::shared_ptr<Core::IMediationInfo>> infos;
  static MediationInfoArray Parse(const std::string& text);
};

}  // namespace QEV::ADS::Android
