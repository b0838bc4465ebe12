#pragma once
// The "Trip" scene as the content builds it, loaded straight after the
// game's start-up, with helpers that tap its buttons and its pump the way a
// finger would and put things on the road in front of the car.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "content/Content.h"
#include "engine/core/Math.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/PointerRaycast.h"
#include "framework/localization/InitLocalization.h"
#include "framework/scenes/SceneTestSupport.h"
#include "game/minigames/trip/ButtonController.h"
#include "game/minigames/trip/CarController.h"
#include "game/minigames/trip/Pump.h"
#include "game/minigames/trip/RoadCreator.h"
#include "game/minigames/trip/Timer.h"

namespace triptest {

using QEV::Trip::ButtonController;
using QEV::Trip::CarController;
using QEV::Trip::Pump;
using QEV::Trip::RoadCreator;
using QEV::Trip::Timer;
using scenetest::kFrame;

// The item row under each lane of the car.
inline float RowOf(float lane) {
  if (lane > 1.2f) return -0.5f;
  if (lane > 0.4f) return -1.4f;
  if (lane > -0.4f) return -2.2f;
  return -3.0f;
}

class TripTest : public scenetest::SceneSwitchTest {
 protected:
  void SetUp() override {
    SceneSwitchTest::SetUp();
    content::RegisterAll();
    // The game's start-up makes the clips known this way.
    QEV::InitLocalization::Init();
  }

  static engine::SceneObject& Find(const std::string& name) {
    engine::SceneObject* object = engine::SceneObject::Find(name);
    if (!object) throw std::runtime_error("no object " + name);
    return *object;
  }

  // Loads the level at once, without a fade; with `road` off the road stays
  // empty, so only the things a test puts down are in the way.
  void LoadTrip(bool road) {
    BootToFirstScene();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Trip"));
    if (!road) Find("Road").SetActive(false);
    car = Find("Car").GetComponent<CarController>();
    pump = Find("Pump").GetComponent<Pump>();
    hud = Find("HUD").GetComponent<ButtonController>();
    ASSERT_NE(car, nullptr);
    ASSERT_NE(pump, nullptr);
    ASSERT_NE(hud, nullptr);
  }

  static engine::Vector2 Centre(const std::string& name) {
    const engine::Rect r = Find(name).rectTransform()->worldRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
  }
  static bool OnTop(const std::string& name, engine::Vector2 point) {
    const auto hits = engine::PointerRaycast::UI(point);
    return !hits.empty() && hits.front().gameObject &&
           hits.front().gameObject->transform().IsChildOf(&Find(name).transform());
  }
  // Taps the button's centre once nothing covers it; the tap's press and
  // release both come in the next frame, which this runs.
  static bool TapButton(const std::string& name) {
    const engine::Vector2 centre = Centre(name);
    for (int frame = 0; frame < 300 && !OnTop(name, centre); ++frame) Frame();
    if (!OnTop(name, centre)) return false;
    engine::Pointer::Tap(centre);
    Frame();
    return true;
  }
  // The pump's screen point as the main camera sees it now.
  static engine::Vector2 PumpOnScreen() {
    const engine::Vector3 world = Find("Pump").transform().position();
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(world);
    return {screen.x, screen.y};
  }

  // One of the road's things from the content, on the row of `lane`, `ahead`
  // units in front of the car's body.
  engine::SceneObject* PutAhead(const std::string& kind, float lane, float ahead) {
    const engine::Template* t = engine::Resources::LoadTemplate("Trip/" + kind);
    if (!t) throw std::runtime_error("no template Trip/" + kind);
    engine::SceneObject* item = engine::Resources::Instantiate(*t);
    item->SetActive(true);
    item->transform().SetPosition({car->transform().position().x + ahead, RowOf(lane), 0});
    return item;
  }

  // Frames until `done`, at most `limit`; -1 when it never held.
  static int FramesUntil(const std::function<bool()>& done, int limit = 600) {
    for (int n = 0; n <= limit; ++n) {
      if (done()) return n;
      Frame();
    }
    return -1;
  }

  CarController* car = nullptr;
  Pump* pump = nullptr;
  ButtonController* hud = nullptr;
};

}  // namespace triptest
