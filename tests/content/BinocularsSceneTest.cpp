// The binoculars level scenes played the way a child plays them: a finger
// held on the side that brings the next red radar dot to the view at the
// centre, then a tap on the result panel's next button.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/scenes/BinocularsLevel.h"
#include "content/scenes/Scenes.h"
#include "content/templates/BinocularsPanoramas.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"
#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/Camera.h"
#include "engine/scenes/SceneManager.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "game/pieces/ResultPanelUI.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

using engine::Pointer;
using engine::Vector2;
using engine::Vector3;

constexpr float kFrame = 1.0f / 60.0f;
// Pixels from the centre within which a dot counts as centred on an axis.
constexpr float kTolerance = 20;

class BinocularsSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto storage = std::make_shared<QEV::LocalizationResources>();
    QEV::LocalizationManager::SetStorage(storage);
    storage->InitLanguage(QEV::Language::English);
    content::scenes::RegisterGameScenes();
  }

  // The first radar dot still shown on the panorama in play, or null.
  static engine::Transform* NextDot() {
    engine::SceneObject* levels = engine::SceneObject::Find("Levels");
    if (!levels) return nullptr;
    for (int p = 0; p < levels->transform().childCount(); ++p) {
      engine::Transform* panorama = levels->transform().GetChild(p);
      if (!panorama->gameObject().activeSelf()) continue;
      for (int i = 0; i < panorama->childCount(); ++i) {
        engine::Transform* center = panorama->GetChild(i)->Find("Center");
        if (center && center->gameObject().activeSelf()) return center;
      }
    }
    return nullptr;
  }

  // Holds the finger where it pans the dot toward the centre; on an axis
  // where the dot is centred it swaps halves every frame.
  void Steer(const engine::Transform& dot) {
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(dot.position());
    const Vector2 centre{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    const bool swap = ++frame_ % 2 == 0;
    auto side = [swap](float at, float middle, float low, float high) {
      if (at < middle - kTolerance) return low;
      if (at > middle + kTolerance) return high;
      return swap ? low : high;
    };
    const Vector2 point{side(screen.x, centre.x, 100, engine::Screen::width() - 100.0f),
                        side(screen.y, centre.y, 100, engine::Screen::height() - 100.0f)};
    if (!held_)
      Pointer::Press(point);
    else
      Pointer::Move(point);
    held_ = true;
  }

  // Plays until the result panel shows; the seconds it took.
  float PlayToThePanel(float limit) {
    float elapsed = 0;
    while (elapsed < limit && !PanelShown()) {
      if (engine::Transform* dot = NextDot()) {
        Steer(*dot);
      } else if (held_) {
        Pointer::Release();
        held_ = false;
      }
      engine::World::Step(kFrame);
      elapsed += kFrame;
    }
    if (held_) Pointer::Release();
    held_ = false;
    return elapsed;
  }

  static engine::RectTransform* Rect(const std::string& path) {
    engine::SceneObject* panel = engine::SceneObject::Find("ResultPanel");
    engine::Transform* found = panel ? panel->transform().Find(path) : nullptr;
    return found ? dynamic_cast<engine::RectTransform*>(found) : nullptr;
  }
  static bool PanelShown() {
    engine::RectTransform* panel = Rect("Panel");
    return panel && panel->gameObject().GetComponent<QEV::ResultPanelUI>()->shown();
  }

  void PlayScene(const std::string& scene, int panoramas) {
    engine::LogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene(scene));
    engine::World::Step(kFrame);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
    engine::SceneObject* camera = engine::SceneObject::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(engine::Camera::main(), camera->GetComponent<engine::Camera>());
    EXPECT_FALSE(camera->GetComponent<engine::BlurEffect>()->enabled());
    ASSERT_NE(engine::SceneObject::Find("F1"), nullptr);
    ASSERT_NE(engine::SceneObject::Find("F2"), nullptr);
    ASSERT_EQ(engine::SceneObject::Find("Levels")->transform().childCount(), panoramas);

    const float seconds = PlayToThePanel(60.0f * panoramas);
    ASSERT_TRUE(PanelShown()) << "no result panel after " << seconds << " s";
    EXPECT_EQ(NextDot(), nullptr);
    const int stars = engine::Prefs::GetInt("LevelStars" + std::to_string(content::scenes::kBinocularsLevel));
    EXPECT_EQ(stars, 5) << seconds << " s";
    EXPECT_FALSE(engine::SceneObject::Find("BinocularsUI"));

    engine::World::RunFrames(48 + 5 * 19 + 5, kFrame);
    const engine::Rect next = Rect("Panel/NextButton")->worldRect();
    Pointer::Tap({(next.xMin() + next.xMax()) / 2, (next.yMin() + next.yMax()) / 2});
    engine::World::RunFrames(3, kFrame);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), content::scenes::kBinocularsNextScene);
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front().message;
  }

  testsupport::TempDataDir dir_;
  int frame_ = 0;
  bool held_ = false;
};

TEST_F(BinocularsSceneTest, BinocularsOneIsPlayedToItsPanelByAHeldFinger) { PlayScene("BinocularsOne", 1); }

TEST_F(BinocularsSceneTest, BinocularsTwoChangesPanoramaOnceAndEnds) { PlayScene("BinocularsTwo", 2); }

TEST_F(BinocularsSceneTest, AWidePhoneScreenPlaysToThePanelToo) {
  engine::Screen::SetResolution(2400, 1080);
  PlayScene("BinocularsTree", 3);
}

TEST_F(BinocularsSceneTest, BinocularsTreeAndBinocularsPlayAllThreePanoramas) {
  PlayScene("BinocularsTree", 3);
  PlayScene("Binoculars", 3);
}

TEST(BinocularsPanoramas, EveryThingCanBeBroughtUnderTheViewOnScreensUpTo20By9) {
  // The panning stops with a border 1 unit inside the screen: 5.4 units
  // above and below the centre, 5.4 x 20 / 9 = 12 to each side on the
  // widest screen. What it can bring to the centre lies within the half
  // size less those margins.
  const Vector2 reach{content::templates::kPanoramaHalfSize.x - (5.4f * 20 / 9 - 1),
                      content::templates::kPanoramaHalfSize.y - (5.4f - 1)};
  for (const char* panorama : {content::templates::kBinocularsMeadow, content::templates::kBinocularsForest,
                               content::templates::kBinocularsLake}) {
    ASSERT_FALSE(content::templates::BinocularsThings(panorama).empty()) << panorama;
    for (const auto& thing : content::templates::BinocularsThings(panorama)) {
      EXPECT_LE(std::abs(thing.at.x), reach.x) << thing.name;
      EXPECT_LE(std::abs(thing.at.y), reach.y) << thing.name;
      EXPECT_GT(std::abs(thing.at.x) + std::abs(thing.at.y), 3) << thing.name << " is found before any panning";
    }
  }
}

}  // namespace
}  // namespace contenttest
