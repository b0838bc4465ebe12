#pragma once
// The proxy of the SDK's status-listener interface: each report is read and
// handed to AdsManager::ChangeAdStatus on the next frame, on the main thread.
// Whether anyone listens is asked there too, never on the SDK's thread.
#include <memory>
#include <string>

#include "engine/android/JavaClass.h"

namespace QEV::ADS::Android {

class AdStatusListener : public engine::android::JavaProxy {
 public:
  explicit AdStatusListener(std::weak_ptr<engine::android::JavaObject> bridge);

  // "onAdStatusChanged"(text); anything else is logged and answered with null.
  engine::android::Value Invoke(const std::string& method, const engine::android::Args& args) override;
  void onAdStatusChanged(const std::string& statusData);

 private:
  // Weak: the SDK holds this proxy while it is registered.
  std::weak_ptr<engine::android::JavaObject> bridge_;
};

}  // namespace QEV::ADS::Android
