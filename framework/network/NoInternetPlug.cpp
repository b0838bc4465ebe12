/*
 * Polls the device's reachability while the component is enabled and shows or hides the plug to
 * match. The routine handle `action` also marks the polling as on: OnEnable sets it, OnDisable
 * stops and clears it, and OnPointerDown ignores presses without it.
 */
#include "framework/network/NoInternetPlug.h"

#include "engine/platform/Application.h"
#include "engine/ui/EventSystem.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/core/RoutineHandler.h"
#include "framework/settings/QEVSettings.h"

namespace QEV::Utility {

void NoInternetPlug::OnEnable() {
  // Returning before the handle is set leaves the plug untouched and makes presses do nothing as
  // well.
  if (forAssetBundlesOnly && !QEVSettings::settings().asset_bundle_storage_enabled) return;
  Refresh();
  action = DelayedCallHandler::InvokeRepeating(engine::Action(this, &NoInternetPlug::Refresh), 1.0f, false, false);
}

void NoInternetPlug::OnDisable() {
  if (action) RoutineHandler::Stop(action);
  action = {};
}

void NoInternetPlug::OnPointerDown(engine::PointerEventData& /*eventData*/) {
  if (!action || engine::Application::internetReachability() != engine::Application::NetworkReachability::NotReachable)
    return;
  if (engine::EventSystem* events = engine::EventSystem::current()) events->SetSelectedGameObject(&gameObject());
}

void NoInternetPlug::Refresh() {
  if (!plug) return;
  plug->SetActive(engine::Application::internetReachability() ==
                  engine::Application::NetworkReachability::NotReachable);
}

}  // namespace QEV::Utility
