#pragma once
// The game's small-banner lifecycle: no banner in the menus, the map, the
// rooms, the cutscenes and most levels.
#include <set>
#include <string>

#include "ads/core/SmallBannerAdLifecycle.h"

namespace QEV::ADS {

class SmallBannerLifecycle : public Core::SmallBannerAdLifecycle {
 public:
  SmallBannerLifecycle();

  // Static start-up entry after the first scene has loaded: makes the game's
  // lifecycle, which takes the place of the plain one.
  static void StaticAwake();

 protected:
  bool IsVisibleOnScene(const std::string& scene) override;

 private:
  std::set<std::string> not_allowed_scenes;
};

}  // namespace QEV::ADS
