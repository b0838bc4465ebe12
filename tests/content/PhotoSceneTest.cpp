// The photo-hunt scenes played the way a child plays them: once the screen
// fade has cleared, a tap on the thing the task panel shows, each time the
// panel is back, then a tap on the result panel's next button.
#include <gtest/gtest.h>

#include "support/PlayerBoot.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/scenes/PhotoHunt.h"
#include "content/templates/PhotoLevels.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Pointer.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Startup.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerRaycast.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/settings/QEVSettings.h"
#include "game/minigames/photo/PhotoManager.h"
#include "game/pieces/ResultPanelUI.h"
#include "support/TempDataDir.h"

namespace contenttest {
namespace {

using engine::SceneObject;
using engine::Vector2;

// The scene tests boot the game, switch to a photo scene and play it through the screen: AskedFor
// reads the wanted thing off the task panel, TapPoint says whether a tap would really reach it,
// and PlayToThePanel repeats this until the result panel shows. PlayScene wraps one whole level,
// from the switch to the stars saved and the next scene. The last test plays nothing; it checks
// the level templates for the things this way of playing depends on, such as boxes that do not
// overlap and pictures named after their things.
constexpr float kFrame = 1.0f / 60.0f;

class PhotoSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Screen::SetResolution(1280, 720);
    ASSERT_NO_FATAL_FAILURE(BootAsThePlayer());
    RunSwitch();
  }

  // Steps frames until no switch runs.
  static void RunSwitch() {
    StepUntilSwitched(kFrame);
  }

  // Searches only below the first child of Levels, where the level being played stands, so an
  // object of the same name elsewhere in the scene is not taken for the thing. Gives null while no
  // level is there.
  static SceneObject* UnderLevels(const std::string& name) {
    SceneObject* levels = SceneObject::Find("Levels");
    if (!levels || levels->transform().childCount() == 0) return nullptr;
    engine::Transform* found = levels->transform().GetChild(0)->Find(name);
    return found ? &found->gameObject() : nullptr;
  }

  // The thing the task panel asks for while the panel is fully shown, else
  // null: the picture is the thing's own sprite, named after it.
  static SceneObject* AskedFor() {
    SceneObject* panel = SceneObject::Find("TaskPanel");
    SceneObject* picture = SceneObject::Find("TaskPicture");
    // A scale below 1 means the panel is hidden or still growing; its picture does not count as a
    // request yet.
    if (!panel || !picture || panel->transform().localScale().x < 1) return nullptr;
    const auto sprite = picture->GetComponent<engine::Image>()->sprite();
    if (!sprite) return nullptr;
    return UnderLevels(sprite->name());
  }

  // Where a tap reaches the thing: its centre on screen, with nothing above
  // it there (no fade, no UI, no other thing). False while it cannot be.
  static bool TapPoint(const SceneObject& thing, Vector2& point) {
    const engine::Vector3 screen = engine::Camera::main()->WorldToScreenPoint(thing.transform().position());
    point = {screen.x, screen.y};
    // Keeps 20 pixels off each edge, so at 1280 wide x must lie between 20 and 1260. While the
    // camera pans a thing may be outside that for a time. The point is written even when the
    // answer is false, so callers use it only after true.
    if (point.x < 20 || point.y < 20 || point.x > engine::Screen::width() - 20 ||
        point.y > engine::Screen::height() - 20)
      return false;
    if (!engine::PointerRaycast::UI(point).empty()) return false;
    // All layers are searched, and the first hit must be the thing itself: if another thing lies
    // over its centre, the tap would go to that one.
    const auto hits = engine::PointerRaycast::Scene(point, *engine::Camera::main(), ~0);
    return !hits.empty() && hits.front().gameObject.get() == &thing;
  }

  static bool PanelShown() {
    SceneObject* panel = SceneObject::Find("Panel");
    auto* ui = panel ? panel->GetComponent<QEV::ResultPanelUI>() : nullptr;
    return ui && ui->shown();
  }

  // Taps what is asked for until the result panel shows; the photos taken.
  int PlayToThePanel(float limit) {
    int taps = 0;
    // The limit is in seconds of game time, added up frame by frame, so a level that never shows
    // its panel ends the loop and is caught by the caller's check.
    for (float elapsed = 0; elapsed < limit && !PanelShown(); elapsed += kFrame) {
      Vector2 point;
      // Both can fail for many frames, while the panel is away or the thing is covered or out of
      // view; the world is then simply stepped and the question asked again.
      if (SceneObject* thing = AskedFor(); thing && TapPoint(*thing, point)) {
        engine::Pointer::Tap(point);
        ++taps;
        // The panel hides in the frame of the press.
        engine::World::RunFrames(2, kFrame);
        elapsed += 2 * kFrame;
        // The shrunken panel also makes AskedFor give null, which keeps the loop from tapping
        // twice for one request.
        EXPECT_LT(SceneObject::Find("TaskPanel")->transform().localScale().x, 1) << thing->name();
        continue;
      }
      engine::World::Step(kFrame);
    }
    return taps;
  }

  void PlayScene(const std::string& scene, int level) {
    // The capture belongs to this one call, so a test that plays two scenes checks the problems of
    // each apart.
    engine::LogCapture log;
    ASSERT_TRUE(QEV::SceneManagement::SceneLoaderBase::SwitchToScene(scene));
    RunSwitch();
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), scene);
    SceneObject* camera = SceneObject::Find("Main Camera");
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->tag(), "MainCamera");
    ASSERT_NE(QEV::PhotoManager::Instance(), nullptr);
    QEV::PhotoLevel* photoLevel = QEV::PhotoManager::Instance()->currentLevel();
    ASSERT_NE(photoLevel, nullptr);

    // The landscape levels' time serves as the limit for each scene played here.
    const int taps = PlayToThePanel(content::scenes::kLandscapePhotoTime);
    ASSERT_TRUE(PanelShown());
    // Equal numbers mean that each tap gave a photo: none was lost and none hit a wrong thing.
    EXPECT_EQ(taps, photoLevel->PhotosToWin);
    EXPECT_EQ(photoLevel->photoCount(), photoLevel->PhotosToWin);
    EXPECT_EQ(engine::Prefs::GetInt("LevelStars" + std::to_string(level)), 5);
    EXPECT_FALSE(SceneObject::Find("PhotoUI"));

    // The panel slides up and pops its stars in; then on to the map.
    engine::World::RunFrames(48 + 5 * 19 + 5, kFrame);
    // 48 + 5 * 19 + 5 = 148 frames have passed, about two and a half seconds: the slide, 19 frames
    // for each of the five stars and a few to spare. The button is measured only now, when it has
    // come to rest.
    SceneObject* next = SceneObject::Find("NextButton");
    ASSERT_NE(next, nullptr);
    const engine::Rect button = next->rectTransform()->worldRect();
    engine::Pointer::Tap({button.x + button.width / 2, button.y + button.height / 2});
    RunSwitch();
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), content::scenes::kPhotoNextScene);
    EXPECT_TRUE(log.Problems().empty()) << log.Problems().front().message;
  }

  testsupport::TempDataDir dir_;
};

TEST_F(PhotoSceneTest, FeesPhotoIsPlayedToItsPanelByTapsOnWhatIsAskedFor) {
  PlayScene("FeesPhoto", content::scenes::kFeesPhotoLevel);
}

TEST_F(PhotoSceneTest, LandscapePhotoIsPlayedToItsPanelWhileTheCameraPans) {
  PlayScene("LandscapePhoto", content::scenes::kLandscapePhotoLevel);
}

TEST_F(PhotoSceneTest, LandscapePhotoTwoAndTreeArePlayedToTheirPanels) {
  // The second scene starts from wherever the first one led, without a new boot.
  PlayScene("LandscapePhotoTwo", content::scenes::kLandscapePhotoLevel);
  PlayScene("LandscapePhotoTree", content::scenes::kLandscapePhotoLevel);
}

TEST_F(PhotoSceneTest, ATabletScreenOf4By3ReachesEveryThingToo) {
  // SetUp has already booted at 1280 by 720; the new size is in place before the photo scenes are
  // loaded.
  engine::Screen::SetResolution(1024, 768);
  PlayScene("FeesPhoto", content::scenes::kFeesPhotoLevel);
  PlayScene("LandscapePhotoTree", content::scenes::kLandscapePhotoLevel);
}

TEST_F(PhotoSceneTest, AWrongTapIsToldAndTheTimeOutEndsTheLevelWithFewerStars) {
  engine::LogCapture log;
  ASSERT_TRUE(QEV::SceneManagement::SceneLoaderBase::SwitchToScene("FeesPhoto"));
  RunSwitch();
  QEV::PhotoLevel* photoLevel = QEV::PhotoManager::Instance()->currentLevel();
  ASSERT_NE(photoLevel, nullptr);

  // Some thing that is not asked for, once a tap can reach it.
  SceneObject* wrong = nullptr;
  Vector2 point;
  for (int i = 0; i < 300 && !wrong; ++i) {
    engine::World::Step(kFrame);
    SceneObject* asked = AskedFor();
    // Goes through the layout in its own order and takes the first thing that is not wanted and
    // can be tapped. A request must be on show, for without one there would be no wrong thing. The
    // search has 300 frames, five seconds.
    for (const auto& thing : content::templates::PhotoLevelLayoutOf(content::templates::kPhotoFees)->things) {
      SceneObject* object = UnderLevels(thing.name);
      if (asked && object && object != asked && TapPoint(*object, point)) {
        wrong = object;
        break;
      }
    }
  }
  ASSERT_NE(wrong, nullptr);
  // The point is still the one TapPoint wrote for the wrong thing, since the search stopped right
  // there.
  engine::Pointer::Tap(point);
  engine::World::RunFrames(2, kFrame);
  // The wrong tap adds no photo and does not block the next one.
  EXPECT_EQ(photoLevel->photoCount(), 0);
  EXPECT_TRUE(photoLevel->canTakePhoto());
  EXPECT_EQ(log.Count("Это не то фото"), 1);

  // No more taps: the time runs out, all five photos missing, 3 stars.
  for (int i = 0; i < 60 * 61 && !PanelShown(); ++i) engine::World::Step(kFrame);
  // The wait was at most 60 * 61 = 3660 frames, or 61 seconds, and nothing was tapped in it, so
  // only the level's own clock can have brought the panel.
  ASSERT_TRUE(PanelShown());
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars" + std::to_string(content::scenes::kFeesPhotoLevel)), 3);
  // The things stay in view but take no more taps.
  ASSERT_FALSE(photoLevel->allObjects().empty());
  // The list keeps its entries but each ref in it is empty, while the thing itself can still be
  // found in the scene.
  for (const auto& object : photoLevel->allObjects()) EXPECT_FALSE(object);
  EXPECT_TRUE(UnderLevels("Ball"));
  EXPECT_TRUE(log.Problems().empty()) << log.Problems().front().message;
}

TEST(PhotoLevels, ThingsStandApartOnTheirBackdropWithATaskEach) {
  // An empty scene keeps other objects away from the copies, so a template can be tested without
  // booting the game.
  engine::SceneManager::Register("Empty", [] {});
  ASSERT_TRUE(engine::SceneManager::LoadScene("Empty"));
  auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
    // The comparisons are strict, so boxes that only touch do not overlap: for 0 to 1 and 1 to 2
    // the second test, 1 < 1, is false.
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
  };
  for (const char* path : {content::templates::kPhotoFees, content::templates::kPhotoLandscape,
                           content::templates::kPhotoLandscapeTwo, content::templates::kPhotoLandscapeTree}) {
    const content::templates::PhotoLevelLayout* layout = content::templates::PhotoLevelLayoutOf(path);
    ASSERT_NE(layout, nullptr) << path;
    SceneObject* copy = engine::Resources::Instantiate(*engine::Resources::LoadTemplate(path));
    // The copy is made active before its colliders are measured; the width check further down
    // would catch an empty box.
    copy->SetActive(true);
    auto* level = copy->GetComponent<QEV::PhotoLevel>();
    ASSERT_EQ(level->Tasks.size(), layout->things.size()) << path;
    // There must be more tasks than photos needed, so a level can be won without using up its
    // tasks.
    EXPECT_LT(level->PhotosToWin, static_cast<int>(level->Tasks.size())) << path;
    std::vector<engine::Rect> boxes;
    for (const auto& task : level->Tasks) {
      ASSERT_TRUE(task.Object) << path;
      ASSERT_TRUE(task.TaskPhoto) << path;
      // AskedFor finds the thing by the name of the picture's sprite, so the two names have to be
      // the same.
      EXPECT_EQ(task.TaskPhoto->name(), task.Object->name());
      ASSERT_EQ(task.Photos.size(), 2u);
      for (const auto& photo : task.Photos) EXPECT_TRUE(photo) << task.Object->name();
      const engine::Rect box = task.Object->GetComponent<engine::BoxCollider2D>()->bounds();
      EXPECT_GT(box.width, 0) << task.Object->name();
      // The backdrop is centred on the origin, so each edge is compared by its distance from
      // there. With a half width of 10, a box from -9.5 to -8 passes and one from 9 to 10.5 fails.
      EXPECT_LE(std::abs(box.xMin()), layout->halfSize.x) << task.Object->name();
      EXPECT_LE(std::abs(box.xMax()), layout->halfSize.x) << task.Object->name();
      EXPECT_LE(std::abs(box.yMin()), layout->halfSize.y) << task.Object->name();
      EXPECT_LE(std::abs(box.yMax()), layout->halfSize.y) << task.Object->name();
      // Each box is compared with those before it in the same level, which covers each pair once.
      for (const engine::Rect& other : boxes) EXPECT_FALSE(overlap(box, other)) << path << ": " << task.Object->name();
      boxes.push_back(box);
    }
    // Destroyed at once rather than later, so that the copies of two levels never stand in the
    // scene together.
    engine::DestroyImmediate(copy);
  }
}

}  // namespace
}  // namespace contenttest
