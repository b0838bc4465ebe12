#pragma once
// The wall clock (dates, not frame time), which tests can stop and move, and
// the 64-bit serial form in which saved dates are kept.
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// All members are safe to call from any thread.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  // The unit of the serial form: 100 nanoseconds.
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
  // Ticks from 0001-01-01 00:00 to 1970-01-01 00:00.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // Ticks of 9999-12-31 23:59:59.9999999, the last representable date.
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;

  static TimePoint UtcNow();
  // The local time zone's offset from UTC at UtcNow().
  static std::chrono::seconds LocalOffset();
  // The local time zone's offset from UTC at the given instant.
  static std::chrono::seconds LocalOffsetAt(TimePoint utc);

  // Stops the clock at `now`; UtcNow() answers it until moved or released.
  static void SetNowForTests(TimePoint now);
  // Moves a stopped clock; a running one is stopped at the system time first.
  static void AdvanceForTests(std::chrono::system_clock::duration by);
  // Fixes the local offset at every instant, whatever the time zone says.
  static void SetLocalOffsetForTests(std::chrono::seconds offset);
  // Back to the system's time and time zone.
  static void UseSystemClock();

  // The serial form of the instant as a local date: bit 63 set, the low 62
  // bits its ticks at UTC, so the value is negative. Sub-tick parts are
  // dropped (rounded down).
  static int64_t ToLocalBinary(TimePoint utc);
  // Reads any of the three serial forms, by bits 62-63: 1x local (as
  // written above), 01 UTC, 00 unspecified (ticks of a local date-time).
  // nullopt when the ticks are out of 0..kMaxTicks or the instant is beyond
  // what TimePoint holds (about years 1678 to 2261).
  static std::optional<TimePoint> FromBinary(int64_t data);
};

}  // namespace engine
