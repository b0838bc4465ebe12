#pragma once
// Something that may happen between two scenes while the screen is dark.
// The scene loader keeps the offers sorted by priority and asks them, highest
// first, once the screen is dark; the first that shows something ends the walk.
#include <cstdint>
#include <memory>
#include <set>
#include <string>

namespace QEV {

enum class OfferReply : uint8_t {
  Skipped = 0,     // nothing shown; the walk goes on
  ShownNoAds = 1,  // redirected the switch to its own scene; the switch goes on at once
  ShowWithAds = 2  // an ad shows; the switch waits for the ad's closed event
};

class ISceneOffer {
 public:
  virtual ~ISceneOffer() = default;
  // Nothing to show: such an offer is never registered.
  virtual bool IsEmpty() = 0;
  // False removes the offer from the list for good.
  virtual bool IsValid() = 0;
  // Higher is asked first.
  virtual int priority() = 0;
  virtual OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) = 0;
  // The scenes concerned (for most offers, the scenes after which it may show).
  virtual std::set<std::string> ScenesList() = 0;
  // The scene the offer redirects to; empty for none.
  virtual std::string OfferScene() = 0;
};

using SceneOfferPtr = std::shared_ptr<ISceneOffer>;

}  // namespace QEV
