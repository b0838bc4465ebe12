// The circular level timer: its course to the exact frame, the ticking, and
// the ways it ends without its callback.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "game/pieces/PiecesTestSupport.h"
#include "game/pieces/UITimer.h"

namespace piecestest {
namespace {

using QEV::UITimer;
using QEV::Audio::StreamGroup;

class UITimerTest : public PiecesTest {
 protected:
  void SetUp() override {
    PiecesTest::SetUp();
    AddClip("clock2", 1.0f);
    engine::SceneObject* object = engine::SceneObject::CreateUI("Timer");
    fill = object->AddComponent<engine::Image>();
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillAmount(0);
    engine::SceneObject* arrow = engine::SceneObject::CreateUI("Arrow");
    arrow->transform().SetParent(&object->transform(), false);
    timer = object->AddComponent<UITimer>();
    timer->_fillArea = fill;
    timer->_arrow = &arrow->transform();
    Frames(1);
  }
  float Angle() const { return timer->_arrow->localEulerAngles().z; }
  bool Ticking() const { return Playing("clock2", StreamGroup::FX); }

  UITimer* timer = nullptr;
  engine::Image* fill = nullptr;
  int calls = 0;
};

TEST_F(UITimerTest, TheCallbackComesAfterTheWholeTimeWithTheFillFullAndTheArrowRoundOnce) {
  timer->StartTimer(40, [this] { ++calls; });
  EXPECT_TRUE(Ticking());
  Frames(1200);  // half way
  EXPECT_NEAR(fill->fillAmount(), 0.5f, 1e-4f);
  EXPECT_NEAR(Angle(), -180.0f, 0.01f);
  Frames(1199);
  EXPECT_EQ(calls, 0);
  EXPECT_LT(fill->fillAmount(), 1.0f);
  Frames(1);  // 40 s
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(fill->fillAmount(), 1.0f);
  EXPECT_NEAR(Angle(), -360.0f, 1e-3f);
  EXPECT_NEAR(std::remainder(Angle(), 360.0f), 0.0f, 1e-3f);
  // The ticking goes on until the level stops it.
  Frames(60);
  EXPECT_TRUE(Ticking());
  EXPECT_EQ(calls, 1);
  timer->Stop();
  Frames(1);
  EXPECT_FALSE(Ticking());
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(UITimerTest, StopPreventsTheCallbackAndTheTicking) {
  timer->StartTimer(40, [this] { ++calls; });
  Frames(600);
  timer->Stop();
  EXPECT_FALSE(timer->IsRunning());
  const float at = fill->fillAmount();
  Frames(3000);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Ticking());
  EXPECT_EQ(fill->fillAmount(), at);
}

TEST_F(UITimerTest, StopWithoutATimerIsHarmless) {
  timer->Stop();
  timer->Stop();
  Frames(2);
  EXPECT_FALSE(timer->IsRunning());
  EXPECT_TRUE(log.Problems().empty());
}

TEST_F(UITimerTest, ARestartDropsTheRunningCourseAndRunsTheWholeNewOne) {
  int first = 0, second = 0;
  timer->StartTimer(2, [&] { ++first; });
  Frames(60);
  timer->StartTimer(3, [&] { ++second; });
  EXPECT_EQ(fill->fillAmount(), 0.0f);
  EXPECT_EQ(Angle(), 0.0f);
  EXPECT_EQ(engine::tween::ActiveCount(), 1);
  Frames(179);
  EXPECT_EQ(second, 0);
  Frames(1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
  EXPECT_TRUE(Ticking());
  timer->Stop();
  Frames(1);
  EXPECT_FALSE(Ticking());
}

TEST_F(UITimerTest, ATimerDestroyedMidwayNeverCallsBackAndStopsTicking) {
  timer->StartTimer(2, [this] { ++calls; });
  Frames(30);
  engine::Destroy(&timer->gameObject());
  Frames(300);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(Ticking());
  EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

}  // namespace
}  // namespace piecestest
