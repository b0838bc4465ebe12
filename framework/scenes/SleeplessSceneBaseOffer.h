#pragma once
// The base of the offer that sets the screen's sleep time-out for the scene a
// switch goes to: never in the listed scenes, 60 seconds elsewhere.
#include <set>
#include <string>

#include "framework/scenes/ISceneOffer.h"

namespace QEV::SceneManagement {

class SleeplessSceneBaseOffer : public ISceneOffer {
 public:
  int priority() override { return 80; }
  // When the screen must never sleep anywhere, sets that once and is not
  // registered.
  bool IsEmpty() override;
  // No listed scene: the screen sleeps after 60 s again and the offer goes.
  bool IsValid() override;
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) override;
  std::string OfferScene() override { return {}; }

  virtual bool IsNeverSleepScreen() { return false; }
  virtual bool IsNotSleep(const std::string& target_scene);
  // The scenes in which the screen must never sleep.
  std::set<std::string> ScenesList() override = 0;

  // Never when `neverSleep`, else after 60 seconds.
  static void SetSleepTimeout(bool neverSleep);
};

}  // namespace QEV::SceneManagement
