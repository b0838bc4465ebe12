#pragma once
// The base of offers that redirect a switch into a scene of their own (the
// rate-the-app scene, the home-ads chest), at most once per interval of game
// time counted from the moment their scene was left.
#include <limits>
#include <set>
#include <string>

#include "framework/scenes/ISceneOffer.h"

namespace QEV::SceneManagement {

class SceneOfferBase : public ISceneOffer {
 public:
  static constexpr float default_interval = 120.0f;

  // The offer may show when a switch reloads the current scene.
  bool allowOnSameScene = false;

  int priority() override = 0;
  std::string OfferScene() override = 0;
  // The scenes after which the offer may show.
  std::set<std::string> ScenesList() override = 0;
  bool IsValid() override { return true; }
  // No scenes to show after, or an offer scene that cannot be loaded.
  bool IsEmpty() override;
  OfferReply TryShow(const std::string& current_scene, const std::string& target_scene) final;

  // The internet is reachable and the offer may show after `current_scene`.
  virtual bool CanBeShown(const std::string& current_scene);
  // Game seconds between leaving the offer's scene and the next show.
  virtual float Interval(const std::string& current_scene);
  // Redirects the switch to the offer's scene.
  virtual OfferReply OnShow(const std::string& current_scene);
  // The switch leaves the offer's scene: the interval starts now.
  virtual OfferReply OnClose();

  std::string target_scene() const;
  bool IsDelayShowPassed(const std::string& current_scene);
  static bool IsInvalidScenesList(const std::set<std::string>& list) { return list.empty(); }
  bool IsInvalidOfferScene(const std::string& name);
  bool SceneExistInBuild(const std::string& name);

 protected:
  // Game time at which the offer's scene was last left; far in the past, so
  // the first show never waits.
  float last_show_time = -std::numeric_limits<float>::max();
};

}  // namespace QEV::SceneManagement
