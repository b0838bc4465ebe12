/*
 * Puts the rate dialogue into the scene switch as an offer. CanBeShown combines the base rule, the
 * two overridable conditions and the module's rating limits. OnShow then subscribes to the
 * dialogue's end and marks it as shown in scene mode, and OnCloseDialog resumes the suspended
 * switch.
 */
#include "promotion/rateme/RateMeOffer.h"

#include "engine/platform/Application.h"
#include "foundation/utils/Utils.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/Scenes.h"
#include "promotion/rateme/RateMeModule.h"

namespace RateMePlugin {

using QEV::SceneManagement::SceneLoaderBase;

namespace {
// Runs during static initialisation, so the class is registered without any call from elsewhere.
const bool registered = [] {
  SceneLoaderBase::RegisterOfferClass<RateMeOffer>(RateMeOffer::full_name);
  return true;
}();
}  // namespace

bool RataMeBaseOffer::IsEmpty() {
  if (!engine::Application::isEditor() && engine::Application::platform() != engine::RuntimePlatform::Android)
    return true;
  return SceneOfferBase::IsEmpty();
}

bool RataMeBaseOffer::CanBeShown(const std::string& current_scene) {
  return SceneOfferBase::CanBeShown(current_scene) && ExtraConditions(current_scene, target_scene()) &&
         IsCanBeShown(current_scene) && RateMeModule::IsValidEvaluation();
}

QEV::OfferReply RataMeBaseOffer::OnShow(const std::string& current_scene) {
  RateMeModule::OnCloseDialogue().Add({this, &RataMeBaseOffer::OnCloseDialog});
  // Forced, so CanShow's own network and interval test is skipped here.
  RateMeModule::ShowDialogue(true, true, true);
  OnShowDialog(current_scene, target_scene());
  return SceneOfferBase::OnShow(current_scene);
}

void RataMeBaseOffer::OnCloseDialog(bool) {
  // Unsubscribes first, so a later dialogue's end does not switch scenes through this showing's
  // subscription.
  RateMeModule::OnCloseDialogue().Remove({this, &RataMeBaseOffer::OnCloseDialog});
  SceneLoaderBase::SwitchToScene(SceneLoaderBase::GetSuspendedSceneName());
}

RateMeOffer::RateMeOffer() {
  QEV::Utils::Add(rate_me_after_end, QEV::Scenes::Stairs);
  QEV::Utils::Add(rate_me_after_end, QEV::Scenes::Trip);
}

std::string RateMeOffer::OfferScene() { return QEV::EnumToString(QEV::Scenes::RateMeScene); }

}  // namespace RateMePlugin
