// Saved time stamps and the canvas-group fade of the utilities.
#include <charconv>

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

bool Utils::HasTimePassed(const std::string& prefKey, int days, bool defVal) {
  return HasTimePassed(prefKey, std::chrono::hours(24) * days, defVal);
}

bool Utils::HasTimePassed(const std::string& prefKey, std::chrono::system_clock::duration delay, bool defVal) {
  const std::string stored = engine::Prefs::GetString(prefKey, "");
  if (stored.empty()) return defVal;
  int64_t serial = 0;
  auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), serial);
  if (error != std::errc() || end != stored.data() + stored.size()) return defVal;
  auto when = engine::Clock::FromBinary(serial);
  if (!when) return defVal;
  return engine::Clock::UtcNow() > *when + delay;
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
