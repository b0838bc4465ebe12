#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/objects/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/utils/Utils.h"
#include "support/TempDataDir.h"

using namespace engine;
using namespace QEV;
using namespace std::chrono_literals;

TEST(SavedTime, HasTimePassedGivesTheDefaultForMissingOrUnreadableStamps) {
  testsupport::TempDataDir dir;
  EXPECT_TRUE(Utils::HasTimePassed("never", 1));
  EXPECT_FALSE(Utils::HasTimePassed("never", 1, false));
  for (const char* garbage : {"garbage", "12abc", "", "99999999999999999999", "3155378976000000000"}) {
    Prefs::SetString("bad", garbage);
    EXPECT_FALSE(Utils::HasTimePassed("bad", 1, false)) << garbage;
    EXPECT_TRUE(Utils::HasTimePassed("bad", 1, true)) << garbage;
  }
}

TEST(SavedTime, StampIsTheNegativeLocalSerialAndPassesAfterTheDelay) {
  testsupport::TempDataDir dir;
  Clock::SetNowForTests(std::chrono::sys_days{std::chrono::year{2026} / 3 / 1} + 10h);
  Clock::SetLocalOffsetForTests(3h);
  Utils::SetCurrentTimeToPref("stamp");
  const std::string stored = Prefs::GetString("stamp");
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.front(), '-');
  EXPECT_EQ(std::stoll(stored), Clock::ToLocalBinary(Clock::UtcNow()));

  EXPECT_FALSE(Utils::HasTimePassed("stamp", 1, true));
  Clock::AdvanceForTests(24h);
  EXPECT_FALSE(Utils::HasTimePassed("stamp", 1, true));  // strictly later only
  Clock::AdvanceForTests(1s);
  EXPECT_TRUE(Utils::HasTimePassed("stamp", 1, false));
  EXPECT_FALSE(Utils::HasTimePassed("stamp", std::chrono::system_clock::duration(48h), true));
}

TEST(SavedTime, SettingAStampAsksForOneSaveNextFrame) {
  testsupport::TempDataDir dir;
  const int before = Prefs::SaveCount();
  Utils::SetCurrentTimeToPref("a");
  Utils::SetCurrentTimeToPref("b");
  World::Step(0.1f);
  EXPECT_EQ(Prefs::SaveCount(), before + 1);
}

namespace {
struct FadeFixture : ::testing::Test {
  void SetUp() override {
    object = SceneObject::Create("Faded");
    group = object->AddComponent<CanvasGroup>();
    World::Step(0.1f);
  }
  SceneObject* object = nullptr;
  Ref<CanvasGroup> group;
  int callbacks = 0;
};
}  // namespace

TEST_F(FadeFixture, ZeroDurationSetsTogglesAndCallsBackInTheFirstStep) {
  group->SetAlpha(1);
  RoutineHandler::Start(Utils::FadeAction(group, -3, 0, [this] { ++callbacks; }));
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(object->activeSelf());
  EXPECT_EQ(callbacks, 1);

  RoutineHandler::Start(Utils::FadeAction(group, 1, 0, [this] { ++callbacks; }));
  EXPECT_TRUE(object->activeSelf());
  EXPECT_EQ(callbacks, 2);
}

TEST_F(FadeFixture, FadesAtAFixedSpeedInUnscaledTimeWithoutOvershoot) {
  group->SetAlpha(0);
  Time::SetTimeScale(0);  // a paused game still fades
  RoutineHandler::Start(Utils::FadeAction(group, 1, 0.45f, [this] { ++callbacks; }));
  std::vector<float> seen;
  for (int i = 0; i < 6 && callbacks == 0; ++i) {
    World::Step(0.1f);
    seen.push_back(group->alpha());
  }
  ASSERT_GE(seen.size(), 4u);
  EXPECT_NEAR(seen[0], 0.2f / 0.45f, 1e-4f);  // the start step plus one frame
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_EQ(callbacks, 1);
  for (float a : seen) EXPECT_LE(a, 1.0f);
}

TEST_F(FadeFixture, FadeWithoutToggleLeavesTheObjectActive) {
  RoutineHandler::Start(Utils::FadeAction(group, 0, 0.2f, nullptr, false));
  World::RunFrames(5, 0.1f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_TRUE(object->activeSelf());
}
