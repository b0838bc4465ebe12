/*
 * Checks time stamps saved in Prefs and the routine that fades a CanvasGroup. A stamp is written
 * from the current Clock time and later compared with it, so the tests fix, shift or advance the
 * clock around the two calls. Fades are started through RoutineHandler and move on with
 * World::Step. Limits are probed from both sides: the exact due moment against a second later, and
 * delays too large or too negative to compute directly.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <limits>
#include <string>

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

// Without a usable stamp the answer is the caller's third argument, which is true when left out.
// Asking with both defaults shows that the result does not come from a comparison.
TEST(SavedTime, HasTimePassedGivesTheDefaultForMissingOrUnreadableStamps) {
  testsupport::TempDataDir dir;
  EXPECT_TRUE(Utils::HasTimePassed("never", 1));
  EXPECT_FALSE(Utils::HasTimePassed("never", 1, false));
  // Trailing letters make the whole value unreadable, as does a number too large for 64 bits. The
  // last one fits in 64 bits and is still refused.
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
  // Stops the test here when nothing was stored, because front() on an empty string is undefined.
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(stored.front(), '-');
  EXPECT_EQ(std::stoll(stored), Clock::ToLocalBinary(Clock::UtcNow()));

  // The default passed is the opposite of the expected answer, here and in the checks below, so an
  // unreadable stamp could not pass unnoticed.
  EXPECT_FALSE(Utils::HasTimePassed("stamp", 1, true));
  Clock::AdvanceForTests(24h);
  EXPECT_FALSE(Utils::HasTimePassed("stamp", 1, true));  // strictly later only
  Clock::AdvanceForTests(1s);
  EXPECT_TRUE(Utils::HasTimePassed("stamp", 1, false));
  // 24 hours and one second have gone by, short of the 48 hours asked for.
  EXPECT_FALSE(Utils::HasTimePassed("stamp", std::chrono::system_clock::duration(48h), true));
}

namespace {

using std::chrono::sys_days;
using std::chrono::year;

// Sets TZ for the scope (the clock reads it again at every offset).
class ScopedZone {
 public:
  // The old value is copied because the pointer from getenv may become invalid once setenv runs.
  // tzset makes the C library take over the new zone.
  explicit ScopedZone(const char* zone) {
    if (const char* old = ::getenv("TZ")) old_ = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  // Puts the stored value back, or removes TZ when nothing was stored.
  ~ScopedZone() {
    if (old_.empty()) {
      ::unsetenv("TZ");
    } else {
      ::setenv("TZ", old_.c_str(), 1);
    }
    ::tzset();
  }

 private:
  std::string old_;
};

// Berlin's rules: UTC+1, and UTC+2 from the last Sunday of March 02:00 to the
// last Sunday of October 03:00.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

}  // namespace

TEST(SavedTime, ADayIsTheSameWallClockTimeTheNextDayAcrossADaylightSavingChange) {
  testsupport::TempDataDir dir;
  ScopedZone zone(kBerlin);
  struct Case {
    const char* name;
    Clock::TimePoint stamped;  // UTC
    Clock::TimePoint dueUtc;   // the next day at the same local time, in UTC
  };
  const Case cases[] = {
      // 2024-03-30 12:00 CET, due 2024-03-31 12:00 CEST: 23 hours later.
      {"spring", sys_days{year{2024} / 3 / 30} + 11h, sys_days{year{2024} / 3 / 31} + 10h},
      // 2024-10-26 12:00 CEST, due 2024-10-27 12:00 CET: 25 hours later.
      {"autumn", sys_days{year{2024} / 10 / 26} + 10h, sys_days{year{2024} / 10 / 27} + 11h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Clock::SetNowForTests(c.stamped);
    Utils::SetCurrentTimeToPref("stamp");
    Clock::SetNowForTests(c.dueUtc);
    // In spring 23 real hours have gone by at this moment, in autumn 25, yet both are exactly one
    // day by the local clock.
    EXPECT_FALSE(Utils::HasTimePassed("stamp", 1, true));  // strictly later only
    Clock::SetNowForTests(c.dueUtc + 1s);
    EXPECT_TRUE(Utils::HasTimePassed("stamp", 1, false));
    // A delay given as a duration is measured in local time too: in spring just 23 hours and a
    // second have really elapsed, but the local clock has moved on by 24 hours and a second.
    EXPECT_TRUE(Utils::HasTimePassed("stamp", std::chrono::system_clock::duration(24h), false));
  }
  Clock::UseSystemClock();
}

TEST(SavedTime, AHugeDelayHasNotPassedAndANegativeOneHas) {
  testsupport::TempDataDir dir;
  Clock::SetNowForTests(sys_days{year{2026} / 3 / 1} + 10h);
  Clock::SetLocalOffsetForTests(3h);
  Utils::SetCurrentTimeToPref("stamp");
  // 24 * 365 * 200 hours are 73,000 days, which is why a delay of 72,999 days counts as passed
  // further down.
  Clock::AdvanceForTests(std::chrono::hours(24 * 365 * 200));  // far later, within what the clock holds
  // Beyond the clock's range (87,000 days and more) or the last date of the
  // serial form, and beyond what a day count in ticks holds.
  for (int days : {87'000, 106'752, 3'000'000, std::numeric_limits<int>::max()}) {
    SCOPED_TRACE(days);
    EXPECT_FALSE(Utils::HasTimePassed("stamp", days, true));
  }
  EXPECT_FALSE(Utils::HasTimePassed("stamp", std::chrono::system_clock::duration::max(), true));
  EXPECT_TRUE(Utils::HasTimePassed("stamp", 72'999, false));
  // A negative delay puts the due time before the stamp. The smallest int must not wrap round into
  // a date in the future.
  for (int days : {-1, std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(days);
    EXPECT_TRUE(Utils::HasTimePassed("stamp", days, false));
  }
  EXPECT_TRUE(Utils::HasTimePassed("stamp", std::chrono::system_clock::duration::min(), false));
  Clock::UseSystemClock();
}

TEST(SavedTime, SettingAStampAsksForOneSaveNextFrame) {
  testsupport::TempDataDir dir;
  // The counter may already include saves from other tests, so the difference is what counts: two
  // stamps in one frame share a single save.
  const int before = Prefs::SaveCount();
  Utils::SetCurrentTimeToPref("a");
  Utils::SetCurrentTimeToPref("b");
  World::Step(0.1f);
  EXPECT_EQ(Prefs::SaveCount(), before + 1);
}

namespace {
// Supplies an active object with a CanvasGroup and a callback counter. One frame is run before the
// test body starts.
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

// The target -3 is clamped to 0. With no duration the fade completes inside Start, without a
// World::Step; reaching 0 switches the object off, and the second fade runs although the object is
// inactive and switches it on again.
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
  // At 0.1 s a frame the alpha goes 0.44, 0.67, 0.89 and then 1, capped from 0.5 / 0.45. That
  // takes four frames; the bound of six ends the loop if the callback does not come.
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
  // The last argument turns off the switching of the object, and a null callback is accepted. Five
  // frames of 0.1 s are more than the 0.2 s fade needs.
  RoutineHandler::Start(Utils::FadeAction(group, 0, 0.2f, nullptr, false));
  World::RunFrames(5, 0.1f);
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_TRUE(object->activeSelf());
}
