// "Trip" reached the way the game switches to it, played by a child's taps
// only: the lane buttons to keep off obstacles, puddles and pits, the pump
// when the tyre is flat, and the result panel's button at the end.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "audio/AudioController.h"
#include "engine/core/Random.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Prefs.h"
#include "game/minigames/trip/ItemsCreator.h"
#include "game/pieces/ResultPanelUI.h"
#include "tests/game/minigames/trip/TripTestSupport.h"

namespace triptest {
namespace {

using QEV::Trip::ItemsCreator;

constexpr float kLanes[] = {1.6f, 0.8f, 0.0f, -0.8f};

// What a child would steer around: obstacles, puddles and pits still armed.
bool Dangerous(const engine::SceneObject& item) {
  if (!item.activeInHierarchy()) return false;
  if (!item.CompareTag("Obstacle") && !item.CompareTag("Paddle") && !item.CompareTag("Holdback")) return false;
  const auto* collider = item.GetComponent<engine::Collider2D>();
  return collider && collider->enabled();
}

class TripSceneTest : public TripTest {
 protected:
  std::vector<ItemsCreator*> Segments() const {
    std::vector<ItemsCreator*> segments;
    engine::Transform& road = Find("Road").transform();
    for (int i = 0; i < road.childCount(); ++i)
      if (auto* items = road.GetChild(i)->gameObject().GetComponent<ItemsCreator>()) segments.push_back(items);
    return segments;
  }

  bool LaneClear(float lane) const {
    const float x = car->transform().position().x;
    for (ItemsCreator* segment : Segments())
      for (const auto& item : segment->listItems) {
        if (!item || !Dangerous(*item)) continue;
        const engine::Vector3 at = item->transform().position();
        if (std::abs(at.y - RowOf(lane)) < 0.3f && at.x > x - 1.6f && at.x < x + 4.5f) return false;
      }
    return true;
  }

  // One look at the screen a frame, as a child would: steer away from what
  // is ahead, pump while the tyre is flat.
  void Act() {
    if (cooldown_ > 0) {
      --cooldown_;
      return;
    }
    if (CarController::isCrash) {
      if (pump->transform().localScale().x > 0.99f) {
        engine::Pointer::Tap(PumpOnScreen());
        ++pumpTaps;
        cooldown_ = 40;
      }
      return;
    }
    if (!car->canDrive || !car->upButton->activeSelf() || LaneClear(CarController::posY)) return;
    for (float lane : kLanes) {
      const float step = lane - CarController::posY;
      if (std::abs(std::abs(step) - CarController::kLaneStep) > 0.01f || !LaneClear(lane)) continue;
      const std::string button = step > 0 ? "UpButton" : "DownButton";
      if (!OnTop(button, Centre(button))) return;
      engine::Pointer::Tap(Centre(button));
      ++laneTaps;
      cooldown_ = 14;
      return;
    }
  }

  int laneTaps = 0;
  int pumpTaps = 0;

 private:
  int cooldown_ = 0;
};

TEST_F(TripSceneTest, AChildDrivesToTheResultPanelWithTapsOnlyAndGoesOnToTheMap) {
  engine::Random::Seed(1);
  BootToFirstScene();
  ASSERT_NE(scenetest::SceneLoaderBase::SwitchToScene("Trip"), nullptr);
  ASSERT_TRUE(RunUntil([] { return Active() == "Trip"; }));
  car = Find("Car").GetComponent<CarController>();
  pump = Find("Pump").GetComponent<Pump>();
  auto* panel = Find("Panel").GetComponent<QEV::ResultPanelUI>();
  ASSERT_NE(car, nullptr);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->levelNumber(), 8);
  // What the rules read from the scene.
  auto* body = car->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->bodyType(), engine::RigidbodyType2D::Dynamic);
  EXPECT_EQ(body->gravityScale(), 0);
  EXPECT_TRUE(body->freezeRotation());
  EXPECT_TRUE(car->gameObject().CompareTag("Car"));
  EXPECT_TRUE(pump->gameObject().CompareTag("Pump"));
  EXPECT_TRUE(engine::Camera::main()->gameObject().CompareTag("MainCamera"));
  // The lane buttons take taps once the screen fade has cleared.
  ASSERT_TRUE(RunUntil([] { return OnTop("DownButton", Centre("DownButton")); }));
  // The level's loops and its music play.
  using QEV::Audio::AudioController;
  using QEV::Audio::StreamGroup;
  for (const char* loop : {"clock2", "CarEngine", "CityNoise"})
    EXPECT_TRUE(AudioController::IsSoundPlaying(loop, StreamGroup::FX)) << loop;
  EXPECT_TRUE(AudioController::IsSoundPlaying("Loop_1", StreamGroup::MUSIC) ||
              AudioController::IsSoundPlaying("Loop_2", StreamGroup::MUSIC));

  std::set<std::string> seen;
  int frames = 0;
  for (; frames < 70 * 60 && !panel->shown(); ++frames) {
    Act();
    Frame();
    for (ItemsCreator* segment : Segments()) {
      // The items of one segment stand on different rows.
      std::set<float> rows;
      int shown = 0;
      for (const auto& item : segment->listItems)
        if (item && item->activeSelf()) {
          ++shown;
          rows.insert(item->transform().position().y);
          seen.insert(item->tag());
        }
      ASSERT_EQ(static_cast<int>(rows.size()), shown) << "frame " << frames;
      ASSERT_LE(shown, 4);
    }
  }
  ASSERT_TRUE(panel->shown()) << "after " << frames << " frames";
  EXPECT_GT(laneTaps, 0);
  EXPECT_GE(seen.size(), 3u) << "the road brought several kinds of things";

  const float left = car->distance - car->transform().position().x;
  const int stars = ButtonController::StarsForDistanceLeft(left);
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars8", 0), stars);
  EXPECT_GE(engine::Prefs::GetInt("Available Level", 0), 9);
  EXPECT_TRUE(RoadCreator::isWin);
  EXPECT_FALSE(car->upButton->activeInHierarchy()) << "the HUD controls went with the panel";

  // The panel's button leads on to the map.
  ASSERT_TRUE(RunUntil([] { return OnTop("NextButton", Centre("NextButton")); }, 300));
  engine::Pointer::Tap(Centre("NextButton"));
  ASSERT_TRUE(RunUntil([] { return Active() == "Map"; }, 120));
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace triptest
