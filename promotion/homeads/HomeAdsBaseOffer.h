#pragma once
// The home-ads chest as a scene offer: on a forced switch (the game was
// started from the promotion notification, or code asked for it) of a
// children's game, the switch detours through the chest's scene and then goes
// on to the scene that was asked for. Never on iOS.
#include <string>

#include "framework/scenes/SceneOfferBase.h"

namespace QEV::PopularNotify {

class HomeAdsBaseOffer : public SceneManagement::SceneOfferBase {
 public:
  // The launch-intent content of the promotion notification.
  static constexpr const char* ACTION_OPEN_NOTIFY = "NotificationPushAds";

  // This process was started from the promotion notification (read once, at
  // the class's first use); cleared when the chest's cards appear.
  static bool nextShowByOpenNotify();
  static void nextShowByOpenNotify(bool value);
  // The launch intent names the promotion notification.
  static bool LaunchedByPromotionNotification();

  explicit HomeAdsBaseOffer(bool is_force_show);

  // The offer shows at the next switch whatever its scene list says. Setting
  // it also lets the interval test pass at once.
  bool is_force_show() const { return field_force_show; }
  void is_force_show(bool value);

  int priority() override { return -100; }
  bool IsValid() override;
  bool IsEmpty() override;
  bool CanBeShown(const std::string& current_scene) override;
  // Leaving the chest: no interstitial for a children's game; otherwise one,
  // pacing ignored.
  OfferReply OnClose() override;

 protected:
  bool field_force_show = false;
};

}  // namespace QEV::PopularNotify
