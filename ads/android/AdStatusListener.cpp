/*
 * Receives the SDK's status reports on its thread and moves each one, still as raw text, to the
 * next frame. Parsing happens there and only if someone listens, so an unwatched report costs
 * little more than a copy of its text. The parsed record is tied to the bridge object before
 * AdsManager passes it on.
 */
#include "ads/android/AdStatusListener.h"

#include <exception>
#include <utility>

#include "ads/android/AdStatusHandler.h"
#include "ads/android/MediationSdk.h"
#include "ads/core/AdsManager.h"
#include "foundation/core/NextFrameCall.h"

namespace QEV::ADS::Android {

AdStatusListener::AdStatusListener(std::weak_ptr<engine::android::JavaObject> bridge)
    : JavaProxy(Sdk::kStatusListenerInterface), bridge_(std::move(bridge)) {}

engine::android::Value AdStatusListener::Invoke(const std::string& method, const engine::android::Args& args) {
  try {
    // The right name with a wrong number of arguments also lands in the unknown-method branch.
    if (method == "onAdStatusChanged" && args.size() == 1) {
      onAdStatusChanged(args[0].As<std::optional<std::string>>().value_or(""));
    } else {
      AdsManager::LogError("AdStatusListener: the SDK called the unknown method " + method);
    }
  } catch (const std::exception& e) {
    AdsManager::LogError("AdStatusListener: " + method + " ignored: " + e.what());
  }
  return {};
}

void AdStatusListener::onAdStatusChanged(const std::string& statusData) {
  if (statusData.empty()) return;
  // The action captures copies of the text and the weak pointer rather than this, so it stays
  // valid if the listener is destroyed before the next frame.
  NextFrameCall::Add(engine::Action([statusData, bridge = bridge_] {
    if (!AdsManager::HasStatusListeners()) return;
    const std::shared_ptr<AdStatusHandler> record = AdStatusHandler::Parse(statusData);
    if (!record) return;
    // Must precede ChangeAdStatus, since a listener may call ToggleIgnoreMode on the record, which
    // does nothing without a bridge.
    record->bridge = bridge;
    AdsManager::ChangeAdStatus(record);
  }));
}

}  // namespace QEV::ADS::Android
