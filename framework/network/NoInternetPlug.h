#pragma once
// Shows a covering object while the device is offline, checked at once when
// enabled and then every second of game time. A press on it while offline
// takes the UI focus, so nothing behind the plug stays selected.
#include "engine/objects/Component.h"
#include "engine/objects/SceneObject.h"
#include "engine/routines/Routine.h"
#include "engine/ui/PointerEvents.h"

namespace QEV::Utility {

class NoInternetPlug : public engine::Component, public engine::IPointerDownHandler {
 public:
  engine::Ref<engine::SceneObject> plug;
  // Only in projects that keep asset bundles.
  bool forAssetBundlesOnly = false;

  // Shows the plug exactly while the device is not reachable.
  void Refresh();
  bool refreshing() const { return static_cast<bool>(action); }
  void OnPointerDown(engine::PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::RoutineHandle action;
};

}  // namespace QEV::Utility
