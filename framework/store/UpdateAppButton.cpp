/*
 * Shows a menu button by the known update: Awake decides from the saved state, and when nothing is
 * known yet it hides the object and waits for the version check of the same run.
 */
#include "framework/store/UpdateAppButton.h"

#include "engine/objects/SceneObject.h"
#include "engine/platform/Application.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/store/ConstSettings.h"
#include "framework/store/CheckVersionModule.h"

namespace QEV {

void UpdateAppButton::Awake() {
  PointerClickBase::Awake();
  if (engine::Application::platform() != engine::RuntimePlatform::Android) {
    gameObject().SetActive(false);
    return;
  }
  if (CheckVersionModule::IsAvailableUpdateApp()) return;
  CheckVersionModule::OnVersionChecked().Add(engine::Delegate<void(uint32_t)>(this, &UpdateAppButton::VersionChecked));
  gameObject().SetActive(false);
}

void UpdateAppButton::OnDestroy() {
  // The event is static and outlives this button, so a delegate left in it would point to a
  // destroyed object.
  CheckVersionModule::OnVersionChecked().Remove(
      engine::Delegate<void(uint32_t)>(this, &UpdateAppButton::VersionChecked));
}

void UpdateAppButton::VersionChecked(uint32_t /*version*/) {
  // The event also comes when the store's version is not newer, hence the second look.
  if (CheckVersionModule::IsAvailableUpdateApp()) gameObject().SetActive(true);
}

void UpdateAppButton::Click(const engine::PointerEventData* /*eventData*/) {
  AnalyticsManager::Log(AnalyticsEvents::VersionApplication, "Click Update button");
  engine::Application::OpenURL(ConstSettings::GetApplicationMarketURL());
}

}  // namespace QEV
