#pragma once
// A back end that also reports its mediation: the network behind the last ad
// of a type, the live status of its slots and its provider order.
#include <memory>
#include <string>
#include <vector>

#include "ads/core/IAdStatus.h"
#include "ads/core/IMediationInfo.h"
#include "foundation/ads/IAdsManager.h"

namespace QEV::ADS::Core {

class IAdsInternalManager : public IAdsManager {
 public:
  virtual std::string GetInfoLastActiveAd(AdType type) = 0;
  virtual std::vector<std::shared_ptr<IAdStatus>> GetAdMediationStatus(AdType type) = 0;
  virtual std::vector<std::shared_ptr<IMediationInfo>> GetAdMediationOrder(AdType type) = 0;
};

}  // namespace QEV::ADS::Core
