// The developer panel shows what later subsystems know: this game's place
// in the maker's popularity list and the rate-the-app offer's rule. Content
// sits above both, so it plugs them in.
#include <memory>
#include <optional>

#include "devpanel/HiddenWindow.h"
#include "promotion/popular/PopularityRating.h"
#include "promotion/rateme/RateMeOffer.h"

namespace content {
namespace {

using Window = QEV::HiddenInformation::HiddenWindow;

const bool plugged = [] {
  Window::popularityPosition = []() -> std::optional<int> {
    const auto rating = QEV::PopularNotify::PopularityRating::Builder();
    if (!rating) return std::nullopt;  // no popularity list on this platform
    return rating->GetLastRatingPosition();
  };
  Window::makeRateMeOffer = [] { return std::make_unique<RateMePlugin::RateMeOffer>(); };
  return true;
}();

}  // namespace
}  // namespace content
