#pragma once
// The scene offer of the rate dialogue: leaving one of its scenes with
// internet, at most once per interval and while ratings are still wanted,
// the switch detours through the offer's scene; the dialogue's end goes on
// to the scene that was asked for.
#include <set>
#include <string>

#include "framework/scenes/SceneOfferBase.h"

namespace RateMePlugin {

class RataMeBaseOffer : public QEV::SceneManagement::SceneOfferBase {
 public:
  int priority() override { return 50; }
  // Outside the editor only on Android; then the base rule.
  bool IsEmpty() override;
  bool CanBeShown(const std::string& current_scene) override;
  QEV::OfferReply OnShow(const std::string& current_scene) override;

  virtual bool ExtraConditions(const std::string& /*current_scene*/, const std::string& /*target_scene*/) {
    return true;
  }
  virtual void OnShowDialog(const std::string& /*current_scene*/, const std::string& /*target_scene*/) {}
  virtual bool IsCanBeShown(const std::string& /*current_scene*/) { return true; }

  // The dialogue ended: on to the suspended scene.
  void OnCloseDialog(bool positive);
};

// The game's rate offer: after the stairs and the trip levels.
class RateMeOffer final : public RataMeBaseOffer {
 public:
  static constexpr const char* full_name = "RateMePlugin.RateMeOffer";

  RateMeOffer();
  std::string OfferScene() override;
  std::set<std::string> ScenesList() override { return rate_me_after_end; }

  std::set<std::string> rate_me_after_end;
};

}  // namespace RateMePlugin
