#pragma once
// One network of the Android mediation SDK's order: the SDK reports only a
// name, which stands for the network, the label and the identifier alike.
#include <string>

#include "ads/core/IMediationInfo.h"
#include "engine/core/Exception.h"

namespace QEV::ADS::Android {

class NotImplementedException : public engine::Exception {
 public:
  using engine::Exception::Exception;
  std::string TypeName() const override { return "NotImplementedException"; }
};

class MediationInfo : public Core::IMediationInfo {
 public:
  MediationInfo() = default;
  explicit MediationInfo(std::string name_) : name(std::move(name_)) {}

  std::string name;

  std::string network() const override { return name; }
  std::string label() const override { return name; }
  std::string arguments() const override { return {}; }
  std::string identifier() const override { return name; }
  int lvl() const override { return 0; }
  bool IsDemo() const override { return false; }
  // The SDK keeps its own loading modes and arguments.
  void SetLoadingModeDefault(Core::LoadingNetMode) override {
    throw NotImplementedException("The mediation SDK sets its loading modes itself.");
  }

 protected:
  nlohmann::json ArgsJson() const override {
    throw NotImplementedException("The mediation SDK keeps the arguments of its networks.");
  }
};

}  // namespace QEV::ADS::Android
