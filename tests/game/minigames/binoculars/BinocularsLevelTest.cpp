// A binoculars level played through a held finger: the find (glide to the
// centre, camera punch, reaction), the progress, the change of panorama
// behind the blur, and the stars by time, to the frame.
#include <gtest/gtest.h>

#include <algorithm>

#include "audio/AudioController.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Canvas.h"
#include "game/minigames/binoculars/BinocularsManager.h"
#include "tests/game/minigames/binoculars/BinocularsRig.h"

namespace gametest::binoculars {
namespace {

using engine::Pointer;
using engine::Time;
using QEV::BinocularsManager;

TEST(BinocularsStars, StarsByTimeNeverFallBelowTwo) {
  struct Case {
    double seconds;
    int panoramas;
    int stars;
  };
  const Case cases[] = {
      {0, 1, 5},      {39, 1, 5},  {39.999, 1, 5}, {40, 1, 4},   {54.999, 1, 4}, {55, 1, 3},    {60, 1, 3},
      {69.999, 1, 3}, {70, 1, 2},  {300, 1, 2},    {79.9, 2, 5}, {80, 2, 4},     {109.9, 2, 4}, {110, 2, 3},
      {139.9, 2, 3},  {140, 2, 2}, {119.9, 3, 5},  {120, 3, 4},  {1e6, 3, 2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BinocularsManager::StarsForTime(c.seconds, c.panoramas), c.stars) << c.seconds << " s, " << c.panoramas;
}

// Vertically locked panoramas (half height 4: both borders inside the
// screen's margins) so that a held finger pans along x only.
constexpr Vector2 kStrip{12, 4};

class BinocularsLevelTest : public BinocularsFixture {
 protected:
  BinocularsManager* LoadLevel(const std::vector<PanoramaSpec>& panoramas) {
    std::vector<const engine::Template*> templates;
    for (const auto& spec : panoramas) templates.push_back(RegisterPanorama(spec));
    Load([&] {
      SceneObject* levels = SceneObject::Create("Levels");
      SceneObject* canvas = SceneObject::CreateUI("Canvas");
      canvas->AddComponent<engine::Canvas>();
      SceneObject* panel = SceneObject::CreateUI("Panel");
      panel->transform().SetParent(&canvas->transform(), false);
      auto* result = panel->AddComponent<QEV::ResultPanelUI>();
      result->SetLevelNumber(9);
      manager = SceneObject::Create("Manager")->AddComponent<BinocularsManager>();
      manager->_countOfBackgrounds = static_cast<int>(templates.size());
      manager->_allBackgrounds = templates;
      manager->_levelsContainer = &levels->transform();
      manager->_blur = engine::Camera::main()->GetComponent<engine::BlurEffect>();
      manager->_resultPanel = result;
      for (int i = 0; i < 2; ++i)
        manager->_current_Total_Progress[i] = SceneObject::CreateUI("Count")->AddComponent<engine::Text>();
    });
    return manager;
  }

  QEV::BinocularsBackground* Current() const { return manager->currentBackground(); }
  std::string Found() const { return manager->_current_Total_Progress[0]->text(); }
  static int Frame() { return Time::frameCount(); }

  BinocularsManager* manager = nullptr;
};

TEST_F(BinocularsLevelTest, AHeldFingerBringsTheThingUnderTheViewAndTheLevelEndsOnFiveStars) {
  LoadLevel({{"Find/One", kStrip, {{4, 0}}}});
  QEV::BinocularsBackground* panorama = Current();
  ASSERT_NE(panorama, nullptr);
  EXPECT_EQ(At(panorama), Vector3(0, 0, 0));
  EXPECT_EQ(manager->_current_Total_Progress[1]->text(), "1");
  QEV::BinocularsObject* thing = panorama->objects().at(0).get();
  int foundOn = -1, foundCount = 0;
  thing->OnFocuse += [&](QEV::BinocularsObject*) { foundOn = Frame(), ++foundCount; };

  // Held during the start phrase (1 s from the first frame): nothing pans
  // until the frame after it has played.
  EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("ol_c_1-43", QEV::Audio::StreamGroup::VOICE));
  Pointer::Press({1000, 360});
  Frames(static_cast<int>(kStartPhrase * 60) - 1);
  EXPECT_FALSE(panorama->movement()->canMove());
  EXPECT_EQ(At(panorama), Vector3(0, 0, 0));
  Frames(1);
  EXPECT_TRUE(panorama->movement()->canMove());
  EXPECT_EQ(At(panorama), Vector3(0, 0, 0));
  Frames(1);
  EXPECT_FLOAT_EQ(At(panorama).x, -kStep);
  EXPECT_TRUE(audiotest::AudioFixture::RunUntil([&] { return foundCount > 0; }, 10) < 10);
  // The thing's circle (0.5) touched the view's (1.2): the thing was 1.7 from the centre.
  EXPECT_LE(At(panorama).x + 4, 1.7f);
  EXPECT_GT(At(panorama).x + 4, 1.7f - 2 * kStep);
  EXPECT_TRUE(thing->isViewed());
  EXPECT_FALSE(thing->GetComponent<engine::Collider2D>()->enabled());
  EXPECT_EQ(Found(), "1");
  EXPECT_FALSE(panorama->movement()->canMove());

  // The glide of 0.15 s brings the centre to the screen's centre; the
  // finger still held pans nothing meanwhile.
  Frames(8);
  EXPECT_NE(At(panorama), Vector3(-4, 0, 0));
  Frames(1);
  EXPECT_EQ(At(panorama), Vector3(-4, 0, 0));
  // Then the punch: 0.1 a frame down while above 5.1, up while below 5.4.
  engine::Camera* camera = engine::Camera::main();
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.4f);
  Frames(1);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.3f);
  EXPECT_FALSE(thing->radarDot()->gameObject().activeSelf());
  Frames(3);
  EXPECT_NEAR(camera->orthographicSize(), 5.0f, 1e-5f);
  Frames(1);
  EXPECT_NEAR(camera->orthographicSize(), 5.1f, 1e-5f);
  Frames(3);
  EXPECT_NEAR(camera->orthographicSize(), 5.4f, 1e-5f);
  Frames(5);
  EXPECT_NEAR(camera->orthographicSize(), 5.4f, 1e-5f);
  EXPECT_EQ(At(panorama), Vector3(-4, 0, 0));
  EXPECT_EQ(foundCount, 1);

  // The reaction (the thing's phrase, 0.5 s from the punch's first frame)
  // ends the level.
  auto* panel = manager->_resultPanel.get();
  const int reactionFrom = foundOn + 10;
  Frames(reactionFrom + 29 - Frame());
  EXPECT_FALSE(panel->shown());
  Frames(1);
  EXPECT_TRUE(panel->shown());
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars9"), 5);
  EXPECT_FALSE(Current()->movement()->canMove());
}

TEST_F(BinocularsLevelTest, TheNextPanoramaComesInBehindTheBlurAndThenPans) {
  LoadLevel({{"Change/A", kStrip, {{4, 0}}}, {"Change/B", {16, 4}, {{-4, 0}, {-6, 0}}}});
  QEV::BinocularsBackground* first = Current();
  QEV::BinocularsBackground* second = manager->backgrounds().at(1).get();
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_EQ(At(second), QEV::BinocularsBackground::_unActivePosition);
  int completedOn = -1;
  first->OnCompleteBackground += [&] { completedOn = Frame(); };

  Pointer::Press({1000, 360});
  RunUntil([&] { return completedOn > 0; }, 10);
  ASSERT_GT(completedOn, 0);
  Pointer::Release();
  engine::BlurEffect* blur = manager->_blur.get();
  EXPECT_TRUE(blur->enabled());
  EXPECT_TRUE(manager->changing());
  // Up by 1.5 a frame to 10.5, the change, then down to 0.
  Frames(7);
  EXPECT_FLOAT_EQ(blur->blurSize(), 10.5f);
  EXPECT_TRUE(first->gameObject().activeSelf());
  Frames(1);
  EXPECT_FALSE(first->gameObject().activeSelf());
  EXPECT_EQ(Current(), second);
  EXPECT_EQ(At(second), Vector3(0, 0, 0));
  EXPECT_EQ(manager->_current_Total_Progress[0]->text(), "0");
  EXPECT_EQ(manager->_current_Total_Progress[1]->text(), "2");
  EXPECT_FLOAT_EQ(blur->blurSize(), 9);
  Frames(6);
  EXPECT_FLOAT_EQ(blur->blurSize(), 0);
  EXPECT_TRUE(blur->enabled());
  Frames(1);
  EXPECT_FALSE(blur->enabled());
  // The next frame the voice line; panning once it has played.
  Frames(1);
  EXPECT_TRUE(QEV::Audio::AudioController::IsSoundPlaying("ol_c_1-44", QEV::Audio::StreamGroup::VOICE));
  Frames(static_cast<int>(kNextPhrase * 60) - 1);
  EXPECT_FALSE(second->movement()->canMove());
  Frames(1);
  EXPECT_TRUE(second->movement()->canMove());
  EXPECT_FALSE(manager->changing());

  Pointer::Press({100, 360});
  RunUntil([&] { return manager->_resultPanel->shown(); }, 20);
  EXPECT_TRUE(manager->_resultPanel->shown());
  EXPECT_EQ(second->GetProgress(), 2);
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars9"), BinocularsManager::StarsForTime(Time::timeAsDouble(), 2));
}

TEST_F(BinocularsLevelTest, TwoThingsFoundTogetherEndTheirPanoramaOnceAndSkipNone) {
  // Both things come under the view in the same physics step.
  LoadLevel({{"Twin/A", kStrip, {{4, 0.3f}, {4, -0.3f}}}, {"Twin/B", kStrip, {{-4, 0}}}, {"Twin/C", kStrip, {{4, 0}}}});
  QEV::BinocularsBackground* first = Current();
  int raised = 0;
  first->OnCompleteBackground += [&] { ++raised; };
  engine::LogCapture log;
  Pointer::Press({1000, 360});
  RunUntil([&] { return manager->changing(); }, 10);
  EXPECT_EQ(first->GetProgress(), 2);
  // A stray second report during the change is ignored.
  manager->OnCompleteBackground();
  Pointer::Release();
  Frames(60);
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(manager->changing());
  EXPECT_EQ(Current(), manager->backgrounds().at(1).get());

  // And so is one for a panorama with things still to find.
  manager->OnCompleteBackground();
  Frames(60);
  EXPECT_EQ(Current(), manager->backgrounds().at(1).get());
  EXPECT_FALSE(manager->IsLevelComplete());
  EXPECT_TRUE(log.Problems().empty());
}

// At 30 frames a second the second glide ends while the first punch runs:
// the punches must not pull the camera against each other.
TEST_F(BinocularsLevelTest, TwoThingsFoundInOneStepAtThirtyFramesASecondLeaveTheCameraAtItsSize) {
  LoadLevel({{"Twin30/A", kStrip, {{4, 0.3f}, {4, -0.3f}}}});
  QEV::BinocularsBackground* panorama = Current();
  engine::Camera* camera = engine::Camera::main();
  Pointer::Press({1000, 360});
  for (int n = 0; n < 150 && panorama->GetProgress() < 2; ++n) engine::World::RunFrames(1, 1.0f / 30);
  ASSERT_EQ(panorama->GetProgress(), 2);
  Pointer::Release();
  float lowest = camera->orthographicSize();
  for (int n = 0; n < 30; ++n) {
    engine::World::RunFrames(1, 1.0f / 30);
    lowest = std::min(lowest, camera->orthographicSize());
  }
  EXPECT_LT(lowest, 5.15f);  // it did punch
  EXPECT_NEAR(camera->orthographicSize(), 5.4f, 1e-5f);
  EXPECT_TRUE(manager->_resultPanel->shown());
}

TEST_F(BinocularsLevelTest, APanoramaLeftDuringItsPunchLeavesTheCameraAtItsSize) {
  LoadLevel({{"Leave/A", kStrip, {{4, 0}}}});
  engine::Camera* camera = engine::Camera::main();
  Current()->StartPunch();
  Frames(2);
  ASSERT_LT(camera->orthographicSize(), 5.35f);
  Current()->Activate(false);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.4f);
  Frames(10);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 5.4f);
}

}  // namespace
}  // namespace gametest::binoculars
