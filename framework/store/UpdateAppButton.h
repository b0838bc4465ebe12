#pragma once
// A menu button shown only on Android while a newer version of the app is
// known; a tap opens this app's store page.
#include "framework/ui/components/PointerClickBase.h"

namespace QEV {

class UpdateAppButton : public PointerClickBase {
 public:
  void Click(const engine::PointerEventData* eventData) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void VersionChecked(uint32_t version);
};

}  // namespace QEV
