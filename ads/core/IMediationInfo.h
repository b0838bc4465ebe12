#pragma once
// The read view of one provider entry of the mediation order.
#include <string>

#include <nlohmann/json.hpp>

#include "ads/core/AdsEnums.h"

namespace QEV::ADS::Core {

class IMediationInfo {
 public:
  virtual ~IMediationInfo() = default;
  virtual std::string network() const = 0;
  virtual std::string label() const = 0;
  // The provider arguments, a JSON text.
  virtual std::string arguments() const = 0;
  virtual std::string identifier() const = 0;
  virtual int lvl() const = 0;
  virtual void SetLoadingModeDefault(LoadingNetMode mode) = 0;
  virtual bool IsDemo() const = 0;

  // The arguments parsed as JSON into a new T (T needs a from_json). Throws
  // nlohmann::json::exception on a text that is not JSON or does not fit T.
  template <class T>
  T ParseArgs() const {
    T value{};
    ArgsJson().get_to(value);
    return value;
  }

 protected:
  virtual nlohmann::json ArgsJson() const { return nlohmann::json::parse(arguments()); }
};

}  // namespace QEV::ADS::Core
