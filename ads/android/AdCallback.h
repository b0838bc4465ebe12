#pragma once
// The proxies of the SDK's ad-callback interface, a new one for every show of
// an interstitial or a rewarded ad, so that each report belongs to its show.
// The SDK calls them on its own threads; they touch no game state there and
// only queue what the report means for the next frame (NextFrameCall::Add),
// where it runs on the main thread. A show ends once: after its first close
// or failure, repeated or late reports of it are dropped.
#include <atomic>
#include <string>

#include "engine/android/JavaClass.h"

namespace QEV::ADS::Android {

class AdCallback : public engine::android::JavaProxy {
 public:
  AdCallback();

  // A call of the SDK by method name. Unknown methods and arguments of the
  // wrong type are logged and answered with null; nothing is thrown back.
  engine::android::Value Invoke(const std::string& method, const engine::android::Args& args) override;

  virtual void onClicked() {}
  virtual void onClosed() {}
  virtual void onComplete() {}
  virtual void onShowFailed(const std::string& message) { (void)message; }
  virtual void onShown(const engine::android::ObjectRef& ad) { (void)ad; }

 protected:
  // True for the show's first close or failure only.
  bool Ends() { return !ended_.exchange(true); }
  // True for the show's first completion, while it has not ended.
  bool Completes() { return !ended_.load() && !completed_.exchange(true); }

 private:
  std::atomic<bool> ended_{false};
  std::atomic<bool> completed_{false};
};

class InterstitialAdCallback final : public AdCallback {
 public:
  // Next frame: the interval restarts when the ad was on screen, then the closed event.
  void onClosed() override;
  // Logged, then the closed event next frame, so whoever waits goes on.
  void onShowFailed(const std::string& message) override;
};

class RewardedAdCallback final : public AdCallback {
 public:
  // Next frame: the success callbacks, then the completed event.
  void onComplete() override;
  // Next frame: the failure callbacks (when not completed), then the closed event.
  void onClosed() override;
  void onShowFailed(const std::string& message) override;
};

}  // namespace QEV::ADS::Android
