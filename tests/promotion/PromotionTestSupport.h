#pragma once
// What the promotion tests share: frames run until something has happened
// (real HTTP on loopback takes real time), the maker's priority plugin as a
// recording fake, and a tiny PNG for icons.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/android/JavaClass.h"
#include "engine/android/JavaRegistry.h"
#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/render/Texture2D.h"
#include "foundation/store/Texture2DUtils.h"

namespace testsupport {

// Steps frames (sleeping a little between them) until `done` holds; false
// when it never did within `maxFrames`.
inline bool RunUntil(const std::function<bool()>& done, int maxFrames = 6000) {
  for (int i = 0; i < maxFrames; ++i) {
    if (done()) return true;
    engine::World::Step(1.0f / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

// A 2 x 2 PNG.
inline std::string TinyPng() {
  engine::Ref<engine::Texture2D> texture = engine::Texture2D::CreateFlat(2, 2, {200, 40, 40, 255});
  const std::vector<uint8_t> bytes = QEV::Texture2DUtils::EncodeToPNG(texture);
  return std::string(bytes.begin(), bytes.end());
}

// The priority plugin: every call on an instance recorded with its frame;
// the stored data version kept like the plugin keeps it across runs.
struct FakePriorityPlugin {
  struct Call {
    std::string member;
    int frame = 0;
  };
  std::vector<Call> calls;
  std::vector<std::string> languages;
  int storedVersion = -1;
  int positionInList = 1;
  int localPosition = 2;
  std::string installed;
  std::string dataPath;

  void Register() {
    auto plugin = engine::android::JavaRegistry::Register("com.zavedivaza.priorityapp.Priority");
    plugin->AddStaticMethod("setSelectedLanguage", [this](const engine::android::Args& args) {
      languages.push_back(args.at(0).As<std::string>());
      return engine::android::Value();
    });
    plugin->SetConstructor([this](const engine::android::Args&) {
      auto object = std::make_shared<engine::android::JavaObject>("com.zavedivaza.priorityapp.Priority");
      using engine::android::Value;
      const auto add = [&](const char* member, std::function<Value(const engine::android::Args&)> answer) {
        object->AddMethod(member, [this, member, answer](engine::android::JavaObject&,
                                                         const engine::android::Args& args) {
          calls.push_back({member, engine::Time::frameCount()});
          return answer(args);
        });
      };
      const auto none = [](const engine::android::Args&) { return Value(); };
      add("loadPopularityData", none);
      add("setPriorityList", [this](const engine::android::Args&) { return Value(int32_t{positionInList}); });
      add("setInstalledApplication", [](const engine::android::Args&) { return Value(int32_t{0}); });
      add("setPriorityPosition", [this](const engine::android::Args&) { return Value(int32_t{localPosition}); });
      add("getLastPriorityPosition", [this](const engine::android::Args&) { return Value(int32_t{localPosition}); });
      add("cancelNotify", none);
      add("callCheckAllApplications", none);
      add("buildNotification", none);
      add("setNotificationStyle", none);
      add("setBrandName", none);
      add("getStoredDataVersion", [this](const engine::android::Args&) { return Value(int32_t{storedVersion}); });
      add("setStoredDataVersion", [this](const engine::android::Args& args) {
        storedVersion = args.at(0).As<int32_t>();
        return Value();
      });
      add("getInstalledList", [this](const engine::android::Args&) { return Value(installed); });
      add("getPopularityDataPath", [this](const engine::android::Args&) { return Value(dataPath); });
      return engine::android::ObjectRef(object);
    });
  }

  // The members called, without the queries the steps make on the way.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const Call& call : calls)
      if (call.member.rfind("get", 0) != 0) steps.push_back(call.member);
    return steps;
  }
  int FrameOf(const std::string& member) const {
    for (const Call& call : calls)
      if (call.member == member) return call.frame;
    return -1;
  }
};

}  // namespace testsupport
