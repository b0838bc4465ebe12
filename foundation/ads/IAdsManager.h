#pragma once
// The ads back end behind AdsInterop, set by the advertising library.
#include <optional>
#include <string>

#include "foundation/ads/AdType.h"

namespace QEV {

class IAdsManager {
 public:
  virtual ~IAdsManager() = default;

  // Shows an ad of `type`, from the named ad network when one is given; true
  // when the back end accepted.
  virtual bool ShowAd(AdType type, const std::optional<std::string>& network) = 0;
  virtual bool HideAd(AdType type) = 0;
  virtual bool IsAdLoaded(AdType type) = 0;
  virtual bool IsEnabled(AdType type) = 0;
  virtual void SetEnabled(AdType type, bool enabled) = 0;
  virtual void SetMutedAdSounds(bool muted) = 0;
};

}  // namespace QEV
