#pragma once
// A stand-in of the Android ad-mediation SDK in the bridge registry: its
// bridge and settings classes record every call (in one list, in order) and
// answer with what the test sets; the proxies the bridge hands over are kept
// so the test can report through them from a thread of "the SDK".
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ads/android/MediationSdk.h"
#include "engine/android/JavaRegistry.h"

namespace fakesdk {

using engine::android::Args;
using engine::android::JavaObject;
using engine::android::ObjectRef;
using engine::android::Value;

class FakeMediationSdk {
 public:
  struct Call {
    std::string member;
    Args args;
  };

  FakeMediationSdk() {
    namespace Sdk = QEV::ADS::Android::Sdk;
    auto settings = engine::android::JavaRegistry::Register(Sdk::kSettingsClass);
    for (const char* member : {"setAnalyticsCollectionEnabled", "setLoadingMode", "setNativeDebug",
                               "setTaggedForChildren", "setRefreshBannerDelay", "setConsent", "setMutedAdSounds",
                               "setContentRating", "getConsent", "getNativeDebug", "getMutedAdSounds",
                               "getTaggedForChildren", "getLoadingMode", "getContentRating"})
      settings->AddStaticMethod(member, [this, member](const Args& args) { return Answer(member, args); });
    auto bridge = engine::android::JavaRegistry::Register(Sdk::kBridgeClass);
    bridge->SetConstructor([this](const Args& made) -> ObjectRef {
      Answer("new", made);
      auto object = std::make_shared<JavaObject>(QEV::ADS::Android::Sdk::kBridgeClass);
      for (const char* member : {"show", "hideBanner", "isAdReady", "isEnabled", "enableAd", "getEnabledAdTypes",
                                 "getLastActiveMediation", "getMediationStatus", "getMediationOrder",
                                 "setBannerSize", "getBannerWidth", "getBannerHeight", "setBannerPositionId",
                                 "getBannerPositionId", "refreshBannerView", "addStatusChangedListener",
                                 "removeStatusChangedListener", "toggleIgnoreModeFor"})
        object->AddMethod(member, [this, member](JavaObject&, const Args& args) { return Answer(member, args); });
      std::lock_guard lock(mutex_);
      bridge_ = object;
      return object;
    });
  }

  // What a member answers from now on.
  void Set(const std::string& member, Value answer) {
    std::lock_guard lock(mutex_);
    answers_[member] = std::move(answer);
  }
  void Throw(const std::string& member) {
    std::lock_guard lock(mutex_);
    throwing_.insert(member);
  }

  std::vector<Call> Calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }
  std::vector<std::string> Members() {
    std::vector<std::string> names;
    for (const Call& call : Calls()) names.push_back(call.member);
    return names;
  }
  std::vector<Args> CallsOf(const std::string& member) {
    std::vector<Args> found;
    for (const Call& call : Calls())
      if (call.member == member) found.push_back(call.args);
    return found;
  }
  void ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
  }

  // The last object handed to "show" and "addStatusChangedListener".
  ObjectRef shownCallback() {
    std::lock_guard lock(mutex_);
    return shown_callback_;
  }
  ObjectRef statusListener() {
    std::lock_guard lock(mutex_);
    return status_listener_;
  }
  std::weak_ptr<JavaObject> bridgeObject() {
    std::lock_guard lock(mutex_);
    return bridge_;
  }

  // Runs `report` on a thread of its own, as the SDK reports, and waits for it.
  static void FromSdkThread(const std::function<void()>& report) { std::thread(report).join(); }

 private:
  Value Answer(const std::string& member, const Args& args) {
    std::lock_guard lock(mutex_);
    calls_.push_back({member, args});
    if (member == "show" && args.size() > 1) shown_callback_ = args[1].As<ObjectRef>();
    if (member == "addStatusChangedListener") status_listener_ = args.at(0).As<ObjectRef>();
    if (throwing_.contains(member)) throw engine::android::BridgeException(member + " failed in the SDK");
    const auto it = answers_.find(member);
    return it == answers_.end() ? Value() : it->second;
  }

  std::mutex mutex_;
  std::vector<Call> calls_;
  std::map<std::string, Value> answers_;
  std::set<std::string> throwing_;
  ObjectRef shown_callback_;
  ObjectRef status_listener_;
  std::weak_ptr<JavaObject> bridge_;
};

}  // namespace fakesdk
