#include "engine/platform/Clock.h"

#include <ctime>
#include <mutex>

namespace engine {
namespace {

using std::chrono::floor;
using TimePoint = Clock::TimePoint;
using Ticks = Clock::Ticks;

constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFF;
constexpr uint64_t kKindMask = 0xC000'0000'0000'0000;
constexpr uint64_t kLocalFlag = 0x8000'0000'0000'0000;
constexpr uint64_t kUtcKind = 0x4000'0000'0000'0000;
// A local date written near year 1 east of UTC has negative UTC ticks; they
// are stored wrapped by this much, which the reader undoes.
constexpr int64_t kTicksCeiling = 0x4000'0000'0000'0000;
constexpr int64_t kTicksPerDay = 864'000'000'000;

// The tick range (from the unix epoch) that TimePoint can hold exactly.
constexpr int64_t kFirstHeldTick = std::chrono::ceil<Ticks>(TimePoint::min().time_since_epoch()).count();
constexpr int64_t kLastHeldTick = floor<Ticks>(TimePoint::max().time_since_epoch()).count();

struct ClockState {
  std::mutex mutex;
  std::optional<TimePoint> frozenNow;
  std::optional<std::chrono::seconds> fixedOffset;
};

ClockState& State() {
  static ClockState state;
  return state;
}

bool InRange(int64_t ticks) { return ticks >= 0 && ticks <= Clock::kMaxTicks; }

std::optional<TimePoint> FromTicks(int64_t ticks) {
  int64_t sinceEpoch = ticks - Clock::kUnixEpochTicks;
  if (sinceEpoch < kFirstHeldTick || sinceEpoch > kLastHeldTick) return std::nullopt;
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(Ticks(sinceEpoch)));
}

int64_t ToTicks(TimePoint utc) { return floor<Ticks>(utc.time_since_epoch()).count() + Clock::kUnixEpochTicks; }

}  // namespace

TimePoint Clock::UtcNow() {
  {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.frozenNow) return *state.frozenNow;
  }
  return std::chrono::system_clock::now();
}

std::chrono::seconds Clock::LocalOffset() { return LocalOffsetAt(UtcNow()); }

std::chrono::seconds Clock::LocalOffsetAt(TimePoint utc) {
  {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.fixedOffset) return *state.fixedOffset;
  }
  std::time_t seconds = std::chrono::system_clock::to_time_t(floor<std::chrono::seconds>(utc));
  std::tm local{};
  // localtime_r alone may keep a zone read earlier; tzset picks up TZ changes.
  ::tzset();
  if (::localtime_r(&seconds, &local) == nullptr) return std::chrono::seconds(0);
  return std::chrono::seconds(local.tm_gmtoff);
}

void Clock::SetNowForTests(TimePoint now) {
  std::lock_guard lock(State().mutex);
  State().frozenNow = now;
}

void Clock::AdvanceForTests(std::chrono::system_clock::duration by) {
  std::lock_guard lock(State().mutex);
  ClockState& state = State();
  if (!state.frozenNow) state.frozenNow = std::chrono::system_clock::now();
  *state.frozenNow += by;
}

void Clock::SetLocalOffsetForTests(std::chrono::seconds offset) {
  std::lock_guard lock(State().mutex);
  State().fixedOffset = offset;
}

void Clock::UseSystemClock() {
  std::lock_guard lock(State().mutex);
  State().frozenNow.reset();
  State().fixedOffset.reset();
}

int64_t Clock::ToLocalBinary(TimePoint utc) {
  int64_t ticks = ToTicks(utc);
  if (ticks < 0) ticks += kTicksCeiling;
  return static_cast<int64_t>((static_cast<uint64_t>(ticks) & kTicksMask) | kLocalFlag);
}

std::optional<TimePoint> Clock::FromBinary(int64_t data) {
  const uint64_t bits = static_cast<uint64_t>(data);
  int64_t ticks = static_cast<int64_t>(bits & kTicksMask);

  if ((bits & kLocalFlag) != 0) {
    if (ticks > kTicksCeiling - kTicksPerDay) ticks -= kTicksCeiling;
    // The ticks are UTC; the local date they stand for is what must be valid.
    std::optional<TimePoint> utc = FromTicks(ticks);
    if (!utc || !InRange(ticks + floor<Ticks>(LocalOffsetAt(*utc)).count())) return std::nullopt;
    return utc;
  }
  if (!InRange(ticks)) return std::nullopt;
  if ((bits & kKindMask) == kUtcKind) return FromTicks(ticks);

  // A local date-time without zone: find the instant whose local reading it
  // is. The offset is taken again at the first guess so that a date on the
  // other side of a daylight-saving change gets its own offset.
  std::optional<TimePoint> asIfUtc = FromTicks(ticks);
  if (!asIfUtc) return std::nullopt;
  std::optional<TimePoint> guess = FromTicks(ticks - floor<Ticks>(LocalOffsetAt(*asIfUtc)).count());
  if (!guess) return std::nullopt;
  return FromTicks(ticks - floor<Ticks>(LocalOffsetAt(*guess)).count());
}

}  // namespace engine
