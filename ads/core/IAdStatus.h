#pragma once
// The live status of one provider slot, as the developer panel shows it.
#include <string>

#include "ads/core/AdsEnums.h"
#include "foundation/ads/AdType.h"

namespace QEV::ADS::Core {

class IAdStatus {
 public:
  virtual ~IAdStatus() = default;
  virtual AdType GetAdType() const = 0;
  virtual AdStatus status() const = 0;
  virtual std::string GetIdentifier() const = 0;
  virtual std::string GetNetwork() const = 0;
  // Descriptive text for the developer panel.
  virtual std::string GetMediationInfo() const = 0;
  virtual std::string GetError() const = 0;
  virtual bool IsReady() const = 0;
  virtual void ToggleIgnoreMode() = 0;
  virtual std::string GetLoadingMode() const = 0;
};

}  // namespace QEV::ADS::Core
