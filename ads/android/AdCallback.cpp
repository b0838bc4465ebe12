/*
 * The SDK's calls arrive in Invoke by method name and are passed to virtual handlers, which the
 * interstitial and rewarded classes override. Those overrides first check the base class's atomic
 * flags on the calling thread, then queue work for AdsManager and AdsInterop. The SDK therefore
 * gets its answer before the game reacts to the report.
 */
#include "ads/android/AdCallback.h"

#include <exception>

#include "ads/android/MediationSdk.h"
#include "ads/core/AdsManager.h"
#include "engine/core/Log.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/core/NextFrameCall.h"

namespace QEV::ADS::Android {

using engine::android::Args;
using engine::android::Value;

AdCallback::AdCallback() : JavaProxy(Sdk::kAdCallbackInterface) {}

Value AdCallback::Invoke(const std::string& method, const Args& args) {
  try {
    if (method == "onClicked") {
      onClicked();
    } else if (method == "onClosed") {
      onClosed();
    } else if (method == "onComplete") {
      onComplete();
    } else if (method == "onShowFailed") {
      // No argument and a null string both become an empty message, so the failure is still
      // handled; only a value of another type throws, and the catch below logs it.
      onShowFailed(args.empty() ? std::string() : args[0].As<std::optional<std::string>>().value_or(""));
    } else if (method == "onShown") {
      onShown(args.empty() ? nullptr : args[0].As<engine::android::ObjectRef>());
    } else {
      AdsManager::LogError("AdCallback: the SDK called the unknown method " + method);
    }
  } catch (const std::exception& e) {
    AdsManager::LogError("AdCallback: " + method + " ignored: " + e.what());
  }
  return {};
}

void InterstitialAdCallback::onClosed() {
  if (!Ends()) return;
  NextFrameCall::Add(engine::Action([] {
    // Asked when the queued call runs and before InterstitialClosed, so the interval has already
    // restarted when the closed event goes out.
    if (AdsInterop::interstitial_shown()) AdsManager::ResetLastInterstitialTime();
    AdsInterop::InterstitialClosed();
  }));
}

void InterstitialAdCallback::onShowFailed(const std::string& message) {
  if (!Ends()) return;
  AdsManager::LogError("Interstitial show failed: " + message);
  NextFrameCall::Add(&AdsInterop::InterstitialClosed);
}

void RewardedAdCallback::onComplete() {
  // Order matters: complete then close queues both outcomes, while close then complete queues only
  // the close, because Completes() is false once ended_ is set.
  if (!Completes()) return;
  NextFrameCall::Add(&AdsManager::RewardedComplete);
  NextFrameCall::Add(&AdsInterop::RewardedCompleted);
}

void RewardedAdCallback::onClosed() {
  if (!Ends()) return;
  NextFrameCall::Add(&AdsManager::RewardedClosed);
  NextFrameCall::Add(&AdsInterop::RewardedClosed);
}

void RewardedAdCallback::onShowFailed(const std::string& message) {
  if (!Ends()) return;
  AdsManager::LogError("Rewarded show failed: " + message);
  NextFrameCall::Add(&AdsManager::RewardedClosed);
  NextFrameCall::Add(&AdsInterop::RewardedClosed);
}

}  // namespace QEV::ADS::Android
