/*
 * Checks the clock that tests can stop, move and give a fixed zone offset, and its conversion to
 * and from a 64-bit binary date. That form holds a count of 100 ns ticks since year 1 in its low
 * 62 bits and the kind of date in the top two. Clock overrides are static, so the fixture drops
 * them after each test. Zone rules come from TZ unless a fixed offset is set.
 */
#include "engine/platform/Clock.h"

#include <gtest/gtest.h>

#include "PlatformTestSupport.h"

namespace engine {
namespace {

using namespace std::chrono;
using platform_test::ScopedEnv;
using TimePoint = Clock::TimePoint;

// This is the sign bit, so a local value is negative as int64_t.
constexpr uint64_t kLocal = 0x8000'0000'0000'0000;
constexpr uint64_t kUtc = 0x4000'0000'0000'0000;
// 730,119 days from 0001-01-01 to 2000-01-01, times 864,000,000,000 ticks a day.
constexpr int64_t k2000Ticks = 630'822'816'000'000'000;

TimePoint Utc(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
  return sys_days{year{y} / month{m} / day{d}} + hours{h} + minutes{min} + seconds{s};
}

int64_t Bits(uint64_t bits) { return static_cast<int64_t>(bits); }

// Every test leaves the clock and zone as the system has them.
class ClockTest : public ::testing::Test {
 protected:
  // Runs even when an assertion ended the test early, so a stopped clock or fixed offset cannot
  // leak into the next test.
  void TearDown() override { Clock::UseSystemClock(); }
};

TEST_F(ClockTest, TestsCanStopAndMoveTheClock) {
  const TimePoint stopped = Utc(2024, 5, 1, 8);
  Clock::SetNowForTests(stopped);
  EXPECT_EQ(Clock::UtcNow(), stopped);
  Clock::AdvanceForTests(seconds(90));
  EXPECT_EQ(Clock::UtcNow(), stopped + seconds(90));

  Clock::UseSystemClock();
  const auto before = system_clock::now();
  const auto now = Clock::UtcNow();
  EXPECT_GE(now, before);
  EXPECT_LT(now, before + minutes(1));

  // Advancing a running clock stops it that far ahead.
  Clock::AdvanceForTests(hours(1));
  const auto advanced = Clock::UtcNow();
  EXPECT_GE(advanced, before + hours(1));
  // Two equal readings show that the clock stands still after the advance.
  EXPECT_EQ(Clock::UtcNow(), advanced);
}

TEST_F(ClockTest, LocalOffsetIsTheZonesAtTheClocksNow) {
  {
    ScopedEnv zone("TZ", "XST-5:30");  // POSIX signs: five and a half hours east
    EXPECT_EQ(Clock::LocalOffset(), minutes(330));
  }
  // The rule is spelled out, so no zone database is needed: daylight time runs from the second
  // Sunday in March to the first Sunday in November.
  ScopedEnv zone("TZ", "EST5EDT,M3.2.0,M11.1.0");
  Clock::SetNowForTests(Utc(2024, 1, 15, 12));
  EXPECT_EQ(Clock::LocalOffset(), hours(-5));
  Clock::SetNowForTests(Utc(2024, 7, 15, 12));
  EXPECT_EQ(Clock::LocalOffset(), hours(-4));

  Clock::SetLocalOffsetForTests(hours(2));
  EXPECT_EQ(Clock::LocalOffset(), hours(2));
  // A fixed offset applies to every date; by the zone's rule this January date would give -5
  // hours.
  EXPECT_EQ(Clock::LocalOffsetAt(Utc(2024, 1, 1)), hours(2));
  // Dropping the overrides also drops the fixed offset, and TZ counts again.
  Clock::UseSystemClock();
  EXPECT_EQ(Clock::LocalOffsetAt(Utc(2024, 1, 15)), hours(-5));
}

TEST_F(ClockTest, LocalBinaryHasKnownValues) {
  struct Case {
    TimePoint utc;
    int64_t ticks;
  };
  // In the 2024 case 123,456,789 ns become 1,234,567 ticks and the last 89 ns are lost. Fifty ns
  // before 1970 is half a tick, which rounds down to -1.
  const std::vector<Case> cases = {
      {TimePoint{}, Clock::kUnixEpochTicks},
      {Utc(2000, 1, 1), k2000Ticks},
      {Utc(2024, 2, 29, 12, 34, 56) + nanoseconds(123'456'789), 638'448'068'961'234'567},
      {TimePoint{} - nanoseconds(50), Clock::kUnixEpochTicks - 1},  // rounds down, not toward zero
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ticks);
    for (auto offset : {hours(0), hours(9), hours(-7)}) {  // the ticks are UTC whatever the zone
      Clock::SetLocalOffsetForTests(offset);
      const int64_t binary = Clock::ToLocalBinary(c.utc);
      EXPECT_LT(binary, 0);
      EXPECT_EQ(binary, Bits(kLocal | static_cast<uint64_t>(c.ticks)));
    }
  }
}

TEST_F(ClockTest, FromBinaryReadsEachForm) {
  struct Case {
    const char* name;
    int64_t data;
    seconds localOffset;
    std::optional<TimePoint> expected;
  };
  const uint64_t ticks2000 = static_cast<uint64_t>(k2000Ticks);
  const uint64_t max = static_cast<uint64_t>(Clock::kMaxTicks);
  // The offset matters only when no kind bit is set: midnight at +2 hours is 22:00 UTC the day
  // before, and at -5 hours it is 05:00 UTC. Years 1 and 9999 are valid tick counts, but 64-bit
  // nanoseconds reach only about 292 years either side of 1970.
  const std::vector<Case> cases = {
      {"local", Bits(kLocal | ticks2000), hours(2), Utc(2000, 1, 1)},
      {"local, both kind bits", Bits(kLocal | kUtc | ticks2000), hours(2), Utc(2000, 1, 1)},
      {"utc", Bits(kUtc | ticks2000), hours(2), Utc(2000, 1, 1)},
      {"unspecified east", k2000Ticks, hours(2), Utc(1999, 12, 31, 22)},
      {"unspecified west", k2000Ticks, hours(-5), Utc(2000, 1, 1, 5)},
      {"utc past the last date", Bits(kUtc | (max + 1)), hours(0), std::nullopt},
      {"unspecified past the last date", Bits(max + 1), hours(0), std::nullopt},
      {"local past the last date", Bits(kLocal | (max + 1)), hours(0), std::nullopt},
      {"all ones", -1, hours(0), std::nullopt},
      {"local stored below zero", Bits(kLocal | (kUtc - 1000)), hours(2), std::nullopt},
      {"year 1 is beyond a time point", Bits(kUtc), hours(0), std::nullopt},
      {"year 9999 is beyond a time point", Bits(kUtc | max), hours(0), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Clock::SetLocalOffsetForTests(c.localOffset);
    EXPECT_EQ(Clock::FromBinary(c.data), c.expected);
  }
}

TEST_F(ClockTest, UnspecifiedFormTakesTheOffsetOfItsOwnDate) {
  ScopedEnv zone("TZ", "EST5EDT,M3.2.0,M11.1.0");
  Clock::SetNowForTests(Utc(2024, 1, 15));  // winter now, summer date
  // The mask clears both kind bits, so noon UTC is read back as noon local. July's offset of -4
  // hours gives 16:00; the offset of the stopped January clock would give 17:00.
  const int64_t julyNoonLocal = Clock::ToLocalBinary(Utc(2024, 7, 4, 12)) & 0x3FFF'FFFF'FFFF'FFFF;
  EXPECT_EQ(Clock::FromBinary(julyNoonLocal), Utc(2024, 7, 4, 16));
}

TEST_F(ClockTest, LocalBinaryRoundTrips) {
  // The first and last dates lie near the ends of what a nanosecond time point can hold.
  const std::vector<TimePoint> cases = {
      Utc(1700, 3, 1, 6),
      TimePoint{} - nanoseconds(1),
      Utc(2024, 10, 27, 1, 30) + nanoseconds(999'999'999),
      system_clock::now(),
      Utc(2261, 12, 31, 23, 59, 59),
  };
  ScopedEnv zone("TZ", "EST5EDT,M3.2.0,M11.1.0");
  for (const auto& t : cases) {
    SCOPED_TRACE(t.time_since_epoch().count());
    // Parts of a tick are lost going down, so one nanosecond before 1970 comes back as 100 ns
    // before it.
    EXPECT_EQ(Clock::FromBinary(Clock::ToLocalBinary(t)), floor<Clock::Ticks>(t));
  }
}

}  // namespace
}  // namespace engine
