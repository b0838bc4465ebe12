// The trip's rules on the scene the content builds: the lanes through tapped
// buttons, what the car runs into (through the physics contacts), the flat
// tyre and its pump, the countdown, and the stars.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "audio/AudioController.h"
#include "engine/platform/Prefs.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/minigames/trip/ItemsCreator.h"
#include "game/pieces/CameraFollow.h"
#include "game/pieces/ResultPanelUI.h"
#include "tests/game/minigames/trip/TripTestSupport.h"

namespace triptest {
namespace {

using QEV::Audio::AudioController;
using QEV::Audio::StreamGroup;

bool Playing(const char* clip) { return AudioController::IsSoundPlaying(clip, StreamGroup::FX); }

TEST(TripStars, FromTheDistanceLeftAtEachBoundary) {
  const std::pair<float, int> table[] = {{-5, 5},  {0, 5},    {30, 5},  {30.5f, 4}, {50, 4},  {50.5f, 3},
                                         {70, 3},  {70.5f, 2}, {100, 2}, {100.5f, 1}, {101, 1}, {200, 1}};
  for (auto [left, stars] : table) EXPECT_EQ(ButtonController::StarsForDistanceLeft(left), stars) << left;
}

TEST_F(TripTest, TappedLaneButtonsMoveTheCarOneLaneAtATimeWithinTheFourLanes) {
  LoadTrip(false);
  EXPECT_FLOAT_EQ(car->transform().position().y, CarController::kStartLane);
  ASSERT_TRUE(TapButton("UpButton"));
  EXPECT_FLOAT_EQ(CarController::posY, 1.6f);
  EXPECT_TRUE(Playing("upDownCar"));
  // The 0.2 s move starts counting in the frame after the release.
  for (int n = 1; n < 12; ++n) {
    Frame();
    ASSERT_NE(car->transform().position().y, 1.6f) << n;
  }
  Frame();
  EXPECT_FLOAT_EQ(car->transform().position().y, 1.6f);

  // From the top lane an up move is ignored: two presses from 0.8 end on 1.6.
  ASSERT_TRUE(TapButton("UpButton"));
  EXPECT_FLOAT_EQ(CarController::posY, 1.6f);
  EXPECT_FALSE(CarController::isUpMove);
  for (float lane : {0.8f, 0.0f, -0.8f, -0.8f}) {
    ASSERT_TRUE(TapButton("DownButton"));
    EXPECT_FLOAT_EQ(CarController::posY, lane);
    for (int n = 0; n < 12; ++n) Frame();
    EXPECT_NEAR(car->transform().position().y, lane, 1e-5f);
  }
  // The tutorial finger moved to the up button after the first down tap.
  EXPECT_TRUE(car->fingerTwo->activeSelf());
  EXPECT_FLOAT_EQ(car->fingerTwo->transform().position().x, Find("UpButton").transform().position().x + 0.5f);
  ASSERT_TRUE(TapButton("UpButton"));
  EXPECT_FALSE(car->fingerTwo->activeSelf());
  EXPECT_FLOAT_EQ(CarController::posY, 0);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(TripTest, TheInstructionShowsTheFingerOverTheDownButtonWhenItEnds) {
  LoadTrip(false);
  EXPECT_FALSE(car->fingerTwo->activeSelf());
  // "uv-ol-105" starts in the level's first frame and lasts 2.6 s (156
  // frames); its end is reported in the frame after.
  const int frames = FramesUntil([&] { return car->fingerTwo->activeSelf(); });
  EXPECT_EQ(frames, 157);
  EXPECT_TRUE(OnTop("DownButton", Centre("DownButton"))) << "the finger takes no taps";
}

TEST_F(TripTest, AnObstacleKnocksTheCarBackAndSlowsItForNineTenthsOfASecond) {
  LoadTrip(false);
  Frame();
  ASSERT_FLOAT_EQ(car->speed, CarController::kDriveSpeed);
  engine::SceneObject* obstacle = PutAhead("Obstacle", CarController::kStartLane, 2);
  const int contact = FramesUntil([&] { return !obstacle->activeSelf(); });
  ASSERT_GT(contact, 0);
  EXPECT_FLOAT_EQ(car->speed, 2);
  EXPECT_TRUE(Playing("Explosion"));
  EXPECT_EQ(car->panelBurn->color(), (engine::Color{1, 0, 0, 0.5f}));
  EXPECT_TRUE(car->animCar->GetBool("isAccident"));
  EXPECT_TRUE(car->explosion->isPlaying());
  const float hitX = car->transform().position().x;
  for (int n = 1; n < 54; ++n) {
    Frame();
    ASSERT_FLOAT_EQ(car->speed, 2) << n;
  }
  Frame();
  EXPECT_FLOAT_EQ(car->speed, CarController::kDriveSpeed);
  EXPECT_FALSE(car->animCar->GetBool("isAccident"));
  EXPECT_EQ(car->panelBurn->color(), (engine::Color{1, 0, 0, 0}));
  EXPECT_LT(car->transform().position().x, hitX + 54 * 2 * kFrame) << "knocked back";
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(TripTest, ArrowsAndPuddlesChangeTheSpeedForTwoSeconds) {
  LoadTrip(false);
  Frame();
  for (auto [kind, speed, sound] : {std::tuple{"Arrow", 6.0f, "Acceleration"}, std::tuple{"Paddle", 3.0f, "Puddle"}}) {
    engine::SceneObject* item = PutAhead(kind, CarController::posY, 1.5f);
    auto* collider = item->GetComponent<engine::PolygonCollider2D>();
    ASSERT_GT(FramesUntil([&] { return !collider->enabled(); }), 0) << kind;
    EXPECT_TRUE(item->activeSelf()) << "it stays on the road";
    EXPECT_FLOAT_EQ(car->speed, speed) << kind;
    EXPECT_TRUE(Playing(sound)) << kind;
    for (int n = 1; n < 120; ++n) Frame();
    EXPECT_FLOAT_EQ(car->speed, speed) << kind;
    Frame();
    EXPECT_FLOAT_EQ(car->speed, CarController::kDriveSpeed) << kind;
  }
}

TEST_F(TripTest, ABonusClockGivesFiveSecondsAndStartsTheDialAgain) {
  LoadTrip(false);
  // Drive until the clock 1.5 units ahead is caught with 3 s left (it takes
  // the car 8 frames to reach it, the first of them the one that puts it down).
  for (int n = 0; n < 37 * 60 - 7; ++n) Frame();
  engine::SceneObject* bonus = PutAhead("Bonus", CarController::posY, 1.5f);
  float before = Timer::timer;
  ASSERT_GT(FramesUntil([&] {
              if (!bonus->activeSelf()) return true;
              before = Timer::timer;
              return false;
            }),
            0);
  // The catch adds 5 s to what was left after that frame's tick.
  const float left = Timer::timer;
  EXPECT_NEAR(left, before + Timer::kBonusTime - kFrame, 1e-4f);
  EXPECT_NEAR(left, 8, 1.01f / 60);
  EXPECT_FLOAT_EQ(Timer::rate, 1 / (left + kFrame));
  EXPECT_TRUE(Playing("BonusTime"));
  EXPECT_EQ(car->panelBurn->color(), (engine::Color{0, 1, 0, 0.5f}));
  const auto* dial = Find("DialFill").GetComponent<engine::Image>();
  EXPECT_LT(dial->fillAmount(), 0.01f) << "the dial starts again from 0";
  auto* label = car->bonusTime.get();
  for (int n = 1; n < 30; ++n) Frame();
  EXPECT_GT(label->localScale().x, 0.9f);
  Frame();
  EXPECT_EQ(label->localScale().x, 0) << "gone 0.5 s after the catch";
  EXPECT_EQ(car->panelBurn->color(), (engine::Color{0, 1, 0, 0}));
  // Half-way through the new time the dial is half full and the hand half round.
  for (int n = 30; n < 240; ++n) Frame();
  EXPECT_NEAR(dial->fillAmount(), 0.5f, 0.01f);
  EXPECT_NEAR(Find("Arrow").transform().localEulerAngles().z, -180, 4);
  // The end comes in the frame whose check finds the new time run out: the
  // time after the catch frame's tick, to within half a frame.
  const int end = FramesUntil([] { return Timer::isEnd; });
  EXPECT_EQ(240 + end, static_cast<int>(std::ceil(left * 60 - 0.5f)) + 1);
  EXPECT_TRUE(Find("Panel").GetComponent<QEV::ResultPanelUI>()->shown());
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(TripTest, APitFlattensTheTyreAndFourPumpStrokesRepairIt) {
  LoadTrip(false);
  Frame();
  engine::SceneObject* pit = PutAhead("Holdback", CarController::kStartLane, 1.5f);
  auto* collider = pit->GetComponent<engine::PolygonCollider2D>();
  ASSERT_GT(FramesUntil([&] { return !collider->enabled(); }), 0);
  EXPECT_FALSE(car->canDrive);
  EXPECT_TRUE(Playing("Pit"));
  EXPECT_TRUE(Playing("LeakyWheel"));
  EXPECT_TRUE(car->animCar->GetBool("isHoldback"));
  auto* follower = engine::Camera::main()->GetComponent<QEV::CameraFollow>();
  EXPECT_EQ(follower->offset, (engine::Vector2{0, 0}));

  // Half a second later the tyre is flat: the car leaves the road.
  for (int n = 1; n < 30; ++n) Frame();
  EXPECT_FLOAT_EQ(CarController::wheelHealth, 1);
  Frame();
  EXPECT_FLOAT_EQ(CarController::wheelHealth, 0);
  EXPECT_FALSE(CarController::isCrash);
  Frame();
  EXPECT_TRUE(CarController::isCrash);
  EXPECT_TRUE(RoadCreator::isPump);
  EXPECT_FALSE(ButtonController::isButtonActive);
  EXPECT_FLOAT_EQ(car->speed, 0);
  EXPECT_FALSE(car->upButton->activeSelf());
  EXPECT_FALSE(car->downButton->activeSelf());
  Frame();
  EXPECT_TRUE(Pump::isActive);
  // The HUD's own lane handlers are held too.
  hud->BtnUpMove();
  EXPECT_FLOAT_EQ(CarController::posY, CarController::kStartLane);

  // Two seconds after the pump came in it stands beside the car, finger on it.
  const int placed = FramesUntil([&] { return pump->finger->activeSelf(); });
  EXPECT_EQ(placed, 119);
  EXPECT_FLOAT_EQ(pump->transform().position().x, car->transform().position().x + Pump::kBesideCar);
  EXPECT_FLOAT_EQ(pump->transform().position().y, Pump::kHeight);
  EXPECT_NEAR(car->transform().position().y, CarController::kRoadsideY, 1e-4f);
  EXPECT_NEAR(engine::Camera::main()->orthographicSize(), Pump::kZoomedSize, 1e-4f);

  // A stroke takes 0.6 s; a tap in the middle of one is ignored.
  engine::Pointer::Tap(PumpOnScreen());
  Frame();
  EXPECT_FALSE(pump->finger->activeSelf());
  EXPECT_TRUE(pump->anim->GetBool("isPlay"));
  EXPECT_TRUE(Playing("Pump"));
  for (int n = 1; n < 36; ++n) {
    if (n == 10) engine::Pointer::Tap(PumpOnScreen());
    Frame();
    ASSERT_EQ(Pump::countTaps, 0) << n;
  }
  Frame();
  EXPECT_EQ(Pump::countTaps, 1);
  Frame();
  EXPECT_EQ(Pump::countTaps, 1) << "the tap during the stroke did not count";

  for (int stroke = 2; stroke <= 3; ++stroke) {
    engine::Pointer::Tap(PumpOnScreen());
    ASSERT_EQ(FramesUntil([&] { return Pump::countTaps == stroke; }), 37) << stroke;
  }
  EXPECT_TRUE(car->animCar->GetBool("isCrash2"));
  engine::Pointer::Tap(PumpOnScreen());
  // The fourth stroke ends in the routines after the car's frame step; the
  // car sees it in the next frame.
  const int repaired = FramesUntil([] { return !CarController::isCrash; });
  EXPECT_EQ(repaired, 38);
  EXPECT_EQ(Pump::countTaps, 0);
  EXPECT_FALSE(RoadCreator::isPump);
  EXPECT_FLOAT_EQ(car->speed, CarController::kDriveSpeed);
  EXPECT_FLOAT_EQ(CarController::wheelHealth, 1);
  EXPECT_TRUE(car->upButton->activeSelf());
  EXPECT_TRUE(car->animCar->GetBool("isDebug"));
  EXPECT_FALSE(car->animCar->GetBool("isCrash"));
  EXPECT_EQ(follower->offset, (engine::Vector2{0, -1}));
  EXPECT_FALSE(ButtonController::isButtonActive);

  // The lane buttons of the HUD open 2 s later; the car is back on its lane
  // after 1.7 units at 1.5 units a second.
  const int open = FramesUntil([] { return ButtonController::isButtonActive; });
  EXPECT_EQ(open, 120);
  EXPECT_TRUE(car->canDrive);
  EXPECT_FLOAT_EQ(car->transform().position().y, CarController::kStartLane);
  EXPECT_NEAR(engine::Camera::main()->orthographicSize(), Pump::kDrivingSize, 1e-4f);
  EXPECT_FLOAT_EQ(QEV::CameraFollow::camXSmooth, 3);
  EXPECT_EQ(pump->transform().localScale().x, 0);
  EXPECT_TRUE(log.Problems().empty());
}

// The boost's two seconds end while the tyre is flat: the car stays where it
// stopped, beside its pump, and drives on at the usual speed once pumped.
TEST_F(TripTest, ABoostEndingWhileTheTyreIsFlatLeavesTheCarStandingUntilItIsPumped) {
  LoadTrip(false);
  Frame();
  PutAhead("Arrow", CarController::kStartLane, 1.5f);
  PutAhead("Holdback", CarController::kStartLane, 2.5f);
  ASSERT_GT(FramesUntil([] { return CarController::isCrash; }), 0);
  ASSERT_FLOAT_EQ(car->speed, 0);
  const float stoppedAt = car->transform().position().x;
  for (int n = 0; n < 3 * 60; ++n) Frame();
  EXPECT_FLOAT_EQ(car->speed, 0);
  EXPECT_FLOAT_EQ(car->transform().position().x, stoppedAt);
  EXPECT_FLOAT_EQ(pump->transform().position().x, stoppedAt + Pump::kBesideCar);
  for (int stroke = 1; stroke <= 3; ++stroke) {
    engine::Pointer::Tap(PumpOnScreen());
    ASSERT_EQ(FramesUntil([&] { return Pump::countTaps == stroke; }), 37) << stroke;
  }
  EXPECT_FLOAT_EQ(car->transform().position().x, stoppedAt);
  engine::Pointer::Tap(PumpOnScreen());
  ASSERT_EQ(FramesUntil([] { return !CarController::isCrash; }), 38);
  EXPECT_FLOAT_EQ(car->speed, CarController::kDriveSpeed);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(TripTest, ReachingTheGoalExactlyIsNoWinYetPassingItGivesFiveStarsOnce) {
  LoadTrip(false);
  Frame();
  car->speed = 0;
  car->transform().SetPosition({car->distance, CarController::kStartLane, 0});
  Frame();
  EXPECT_FALSE(RoadCreator::isWin);
  EXPECT_FLOAT_EQ(CarController::curDistance, 1);
  car->speed = CarController::kDriveSpeed;
  Frame();
  EXPECT_TRUE(RoadCreator::isWin);
  Frame();
  EXPECT_TRUE(ButtonController::isPause);
  EXPECT_TRUE(hud->isBreak);
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars8", 0), 5);
  EXPECT_EQ(engine::Prefs::GetInt("Available Level", 0), 9);
  EXPECT_FALSE(Playing("CarEngine"));
  EXPECT_FALSE(Playing("clock2"));
  EXPECT_FALSE(car->animCar->enabled());
  // The result panel hid the dial, whose countdown stops with it: no second
  // end comes, and nothing changes.
  EXPECT_FALSE(hud->panelTimer->activeSelf());
  EXPECT_EQ(FramesUntil([] { return Timer::isEnd; }, 2400), -1);
  EXPECT_EQ(engine::Prefs::GetInt("LevelStars8", 0), 5);
  EXPECT_FLOAT_EQ(car->speed, 0);
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(TripTest, TheCountdownEndsTheLevelAfterFortySecondsAndAgainOnAReplay) {
  for (int round = 0; round < 2; ++round) {
    if (round == 0)
      LoadTrip(false);
    else {
      ASSERT_TRUE(engine::SceneManager::LoadScene("Trip"));
      Find("Road").SetActive(false);
      car = Find("Car").GetComponent<CarController>();
    }
    EXPECT_FALSE(Timer::isEnd) << round;
    int ends = 0;
    engine::Action count{[&ends] { ++ends; }};
    Timer::OnTimerEnd.Add(count);
    // 40 s of frames: the level's first frame takes the first 1/60 s off.
    for (int n = 1; n < 2401; ++n) {
      Frame();
      ASSERT_EQ(ends, 0) << round << " frame " << n;
    }
    Frame();
    EXPECT_EQ(ends, 1) << round;
    Timer::OnTimerEnd.Remove(count);
    EXPECT_TRUE(RoadCreator::isWin);
    EXPECT_FALSE(Playing("CarEngine"));
    // 40 s at 4 units a second from x = 0 leaves about 40 units: 4 stars.
    const float left = car->distance - car->transform().position().x;
    EXPECT_NEAR(left, 40, 0.1f) << round;
    EXPECT_EQ(engine::Prefs::GetInt("LevelStars8", 0), 4) << round;
    for (int n = 0; n < 120; ++n) Frame();
    EXPECT_EQ(ends, 1) << round;
  }
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(TripTest, EachCreationPutsItsItemsOnDifferentRowsAndNeverMoreThanTheRows) {
  LoadTrip(false);
  engine::SceneObject* segment = engine::Resources::Instantiate(*engine::Resources::LoadTemplate("Trip/RoadSegment"));
  segment->SetActive(true);
  segment->transform().SetPosition({100, 0, 0});
  auto* items = segment->GetComponent<QEV::Trip::ItemsCreator>();
  ASSERT_NE(items, nullptr);
  ASSERT_EQ(items->listItems.size(), 6u);
  for (const auto& item : items->listItems) EXPECT_FALSE(item->activeSelf()) << "nothing before the first round";
  for (int amount : {4, 2, 9, 4}) {
    items->amoundItemsInRoad = amount;
    items->Hide();
    items->Create();
    std::set<float> rows;
    int shown = 0;
    for (const auto& item : items->listItems)
      if (item->activeSelf()) {
        ++shown;
        rows.insert(item->transform().position().y);
        const float dx = item->transform().position().x - 100;
        EXPECT_TRUE(dx >= -6 && dx <= 6 && std::fmod(dx, 2.0f) == 0) << dx;
      }
    // A copy drawn twice moves: at most `amount` items, each on a row of its own.
    EXPECT_EQ(static_cast<int>(rows.size()), shown) << amount;
    EXPECT_LE(shown, std::min(amount, 4)) << amount;
    EXPECT_GE(shown, 1) << amount;
    for (float row : rows) EXPECT_TRUE(row == -0.5f || row == -1.4f || row == -2.2f || row == -3.0f) << row;
    EXPECT_EQ(items->waypointY.size(), 4u - static_cast<size_t>(std::min(amount, 4))) << "the rows start full";
  }
  EXPECT_TRUE(log.Problems().empty());
}

}  // namespace
}  // namespace triptest
