/*
 * Applies the sleep time-out as a side effect of being asked during a switch. TryShow replies
 * Skipped in every case, so this offer neither redirects the switch nor ends the offer walk.
 */
#include "framework/scenes/SleeplessSceneBaseOffer.h"

#include "engine/core/Screen.h"

namespace QEV::SceneManagement {

bool SleeplessSceneBaseOffer::IsEmpty() {
  if (!IsNeverSleepScreen()) return false;
  SetSleepTimeout(true);
  return true;
}

bool SleeplessSceneBaseOffer::IsValid() {
  if (!ScenesList().empty()) return true;
  SetSleepTimeout(false);
  return false;
}

OfferReply SleeplessSceneBaseOffer::TryShow(const std::string& current_scene, const std::string& target_scene) {
  // A reload of the same scene leaves the time-out as it is.
  if (current_scene != target_scene) SetSleepTimeout(IsNotSleep(target_scene));
  return OfferReply::Skipped;
}

bool SleeplessSceneBaseOffer::IsNotSleep(const std::string& target_scene) {
  return ScenesList().contains(target_scene);
}

void SleeplessSceneBaseOffer::SetSleepTimeout(bool neverSleep) {
  engine::Screen::SetSleepTimeout(neverSleep ? engine::Screen::kNeverSleep : 60);
}

}  // namespace QEV::SceneManagement
