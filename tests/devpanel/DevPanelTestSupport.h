/*
 * Gives the panel tests an ad back end that lives in memory and a small scene to open the panel
 * from. A test fills TestMediation through Set; the code under test reads statuses and order
 * entries back through the manager interface, while SetEnabled and ToggleIgnoreMode leave a record
 * of what was asked. LoadGameScene puts the scene into the engine's global world, and CentreOf
 * turns objects of that world into points to tap.
 */
#pragma once
// A mediation back end whose statuses and order the test writes, and a game
// scene with an event system, a screen canvas and the hidden spot.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/IAdStatus.h"
#include "ads/core/IAdsInternalManager.h"
#include "ads/core/IMediationInfo.h"
#include "devpanel/HiddenInformation.h"
#include "engine/core/Screen.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRaycast.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/core/ServiceContainer.h"
#include "foundation/ui/CanvasConstructor.h"

namespace devpaneltest {

using QEV::AdType;
using QEV::ADS::Core::AdStatus;

// A fixed snapshot: its state is set at construction and has no setter, so a test reports a change
// by making a new status with the same id. The id doubles as the network name, and "A" gives the
// info text "A info".
class TestStatus : public QEV::ADS::Core::IAdStatus {
 public:
  TestStatus(AdType type, std::string id, AdStatus state, bool ready = false, std::string error = {})
      : type_(type), id_(std::move(id)), state_(state), ready_(ready), error_(std::move(error)) {}
  AdType GetAdType() const override { return type_; }
  AdStatus status() const override { return state_; }
  std::string GetIdentifier() const override { return id_; }
  std::string GetNetwork() const override { return id_; }
  std::string GetMediationInfo() const override { return id_ + " info"; }
  std::string GetError() const override { return error_; }
  bool IsReady() const override { return ready_; }
  // Counts the calls instead of switching a mode, so a test can tell one tap on a row from two or
  // none.
  void ToggleIgnoreMode() override { ++ignoreToggles; }
  std::string GetLoadingMode() const override { return "Default"; }
  int ignoreToggles = 0;

 private:
  AdType type_;
  std::string id_;
  AdStatus state_;
  bool ready_;
  std::string error_;
};

class TestOrderEntry : public QEV::ADS::Core::IMediationInfo {
 public:
  explicit TestOrderEntry(std::string id) : id_(std::move(id)) {}
  std::string network() const override { return id_; }
  std::string label() const override { return id_; }
  std::string arguments() const override { return "{}"; }
  std::string identifier() const override { return id_; }
  int lvl() const override { return 0; }
  void SetLoadingModeDefault(QEV::ADS::Core::LoadingNetMode) override {}
  bool IsDemo() const override { return false; }

 private:
  std::string id_;
};

class TestMediation : public QEV::ADS::Core::IAdsInternalManager {
 public:
  // Only the small banner shows.
  bool ShowAd(AdType type, const std::optional<std::string>&) override { return type == AdType::Small; }
  bool HideAd(AdType) override { return true; }
  bool IsAdLoaded(AdType) override { return false; }
  // The map's operator[] inserts false for a type no test has set, so an unmentioned type counts
  // as disabled.
  bool IsEnabled(AdType type) override { return enabled[type]; }
  // Applies the change and records it in call order. A test that writes to enabled directly leaves
  // no entry, so setEnabledCalls holds just what came through the interface.
  void SetEnabled(AdType type, bool on) override {
    enabled[type] = on;
    setEnabledCalls.emplace_back(type, on);
  }
  void SetMutedAdSounds(bool) override {}
  std::string GetInfoLastActiveAd(AdType) override { return {}; }
  // The vector is a copy but its pointers are shared, so the caller acts on the same status
  // objects the test can inspect later.
  std::vector<std::shared_ptr<QEV::ADS::Core::IAdStatus>> GetAdMediationStatus(AdType type) override {
    return statuses[type];
  }
  std::vector<std::shared_ptr<QEV::ADS::Core::IMediationInfo>> GetAdMediationOrder(AdType type) override {
    return order[type];
  }

  // Networks of a type, each with its order entry and the given status (null: none yet).
  void Set(AdType type, const std::vector<std::shared_ptr<TestStatus>>& list, const std::vector<std::string>& ids) {
    // Replaces the earlier list. Statuses and ids are stored separately and nothing here makes
    // their lengths agree, which lets a test set three statuses over an order of two.
    statuses[type].assign(list.begin(), list.end());
    order[type].clear();
    for (const std::string& id : ids) order[type].push_back(std::make_shared<TestOrderEntry>(id));
  }

  std::map<AdType, bool> enabled;
  std::vector<std::pair<AdType, bool>> setEnabledCalls;
  std::map<AdType, std::vector<std::shared_ptr<QEV::ADS::Core::IAdStatus>>> statuses;
  std::map<AdType, std::vector<std::shared_ptr<QEV::ADS::Core::IMediationInfo>>> order;
};

// The scene "Game": a screen canvas whose top left 100 x 100 pixels are the
// hidden spot; loaded and started at 800 x 600, with the service object's
// event system, as the player has it.
inline QEV::HiddenInformation* LoadGameScene() {
  engine::Screen::SetResolution(800, 600);
  // Every fixture's SetUp comes through here, so the builder is registered just when the name is
  // not known yet.
  if (!engine::SceneManager::IsInBuild("Game"))
    engine::SceneManager::Register("Game", [] {
      engine::RectTransform* canvas =
          QEV::CanvasConstructor::CreateCanvas("Canvas", engine::RenderMode::ScreenSpaceOverlay, 0);
      // At a height of 600, counted from the bottom, the spot covers y 500 to 600, so its centre
      // is (50, 550).
      engine::SceneObject* spot = QEV::CanvasConstructor::AddObject("Spot", canvas, {0, 1, 0, 1}, {0, 0, 100, 100}, 0, 1);
      spot->AddComponent<engine::Image>()->SetColor(engine::Color::clear());
      spot->AddComponent<QEV::HiddenInformation>();
    });
  QEV::ServiceContainer::CheckContainer();
  engine::SceneManager::LoadScene("Game");
  engine::World::RunFrames(1);
  engine::SceneObject* spot = engine::SceneObject::Find("Spot");
  // Null means the scene did not come up as built; the fixtures assert on it before going on.
  return spot ? spot->GetComponent<QEV::HiddenInformation>() : nullptr;
}

// The screen point at the centre of a UI object.
inline engine::Vector2 CentreOf(const std::string& objectName) {
  engine::SceneObject* object = engine::SceneObject::Find(objectName);
  // A missing object gives a point outside the screen. Otherwise a rect at x 100 with width 50
  // gives x 125.
  if (!object || !object->rectTransform()) return {-1, -1};
  const engine::Rect r = object->rectTransform()->worldRect();
  return {r.x + r.width / 2, r.y + r.height / 2};
}

}  // namespace devpaneltest
