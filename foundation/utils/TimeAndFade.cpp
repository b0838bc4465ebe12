// Saved time stamps and the canvas-group fade of the utilities.
#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/core/Time.h"
#include "engine/objects/SceneObject.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/utils/Utils.h"

namespace QEV {

void Utils::SetCurrentTimeToPref(const std::string& prefKey) {
  engine::Prefs::SetString(prefKey, std::to_string(engine::Clock::ToLocalBinary(engine::Clock::UtcNow())));
  NextFrameCall::SavePrefs();
}

namespace {

using engine::Clock;

constexpr int64_t kTicksPerDay = 864'000'000'000;

// The local date-time of an instant, as ticks since 0001-01-01 00:00.
int64_t LocalTicks(Clock::TimePoint utc) {
  using std::chrono::floor;
  return floor<Clock::Ticks>(utc.time_since_epoch()).count() + Clock::kUnixEpochTicks +
         floor<Clock::Ticks>(Clock::LocalOffsetAt(utc)).count();
}

// Compares local date-times, as the stamp was meant: across a daylight-saving
// change "a day later" is the same wall-clock time the next day. A stored time
// plus a delay beyond the last representable date has not passed yet.
bool LocalTimePassed(const std::string& prefKey, int64_t delayTicks, bool defVal) {
  const std::string stored = engine::Prefs::GetString(prefKey, "");
  if (stored.empty()) return defVal;
  int64_t serial = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), serial);
  if (error != std::errc() || end != stored.data() + stored.size()) return defVal;
  const std::optional<Clock::TimePoint> when = Clock::FromBinary(serial);
  if (!when) return defVal;
  int64_t deadline = 0;
  if (__builtin_add_overflow(LocalTicks(*when), delayTicks, &deadline)) return delayTicks < 0;
  if (deadline >= Clock::kMaxTicks) return false;
  return LocalTicks(Clock::UtcNow()) > deadline;
}

}  // namespace

bool Utils::HasTimePassed(const std::string& prefKey, int days, bool defVal) {
  int64_t delayTicks = 0;
  if (__builtin_mul_overflow(static_cast<int64_t>(days), kTicksPerDay, &delayTicks))
    delayTicks = days < 0 ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
  return LocalTimePassed(prefKey, delayTicks, defVal);
}

bool Utils::HasTimePassed(const std::string& prefKey, std::chrono::system_clock::duration delay, bool defVal) {
  return LocalTimePassed(prefKey, std::chrono::floor<Clock::Ticks>(delay).count(), defVal);
}

engine::Routine Utils::FadeAction(engine::Ref<engine::CanvasGroup> group, float target, float duration,
                                  engine::Action callback, bool toggle_object) {
  if (!group) co_return;
  target = engine::Clamp01(target);
  if (target > 0.99f && toggle_object) group->gameObject().SetActive(true);
  if (duration <= 0) {
    group->SetAlpha(target);
  } else {
    const float speed = CalcMultiplier(group->alpha(), target, duration);
    // Unscaled time: the fade runs while the game is paused.
    while (group && group->alpha() != target) {
      group->SetAlpha(engine::MoveTowards(group->alpha(), target, engine::Time::unscaledDeltaTime() * speed));
      co_await engine::NextFrame{};
    }
    if (!group) co_return;
  }
  if (toggle_object && target < 0.01f) group->gameObject().SetActive(false);
  if (callback) callback();
}

}  // namespace QEV
