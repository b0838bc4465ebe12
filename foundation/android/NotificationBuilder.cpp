#include "foundation/android/NotificationBuilder.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Prefs.h"
#include "foundation/android/AndroidPlatform.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/core/NextFrameCall.h"

namespace QEV {
namespace {

using engine::Clock;

// `minutes` after the coming local midnight, as an instant. Time points
// named local* hold a local wall reading. The offset is taken again at the
// first guess, so a daylight-saving change before the target counts.
Clock::TimePoint TomorrowAt(int64_t minutes) {
  const Clock::TimePoint now = Clock::UtcNow();
  const Clock::TimePoint localNow = now + Clock::LocalOffsetAt(now);
  const Clock::TimePoint localTarget = std::chrono::floor<std::chrono::days>(localNow) + std::chrono::days(1) +
                                       std::chrono::minutes(minutes);
  const Clock::TimePoint guess = localTarget - Clock::LocalOffsetAt(localTarget);
  return localTarget - Clock::LocalOffsetAt(guess);
}

}  // namespace

void NotificationBuilder::Awake() {
  if (!awakeBuild || !IsAndroidPlayer()) return;
  DelayedCallHandler::DelayedCallScaled([notice = Copy()] { Schedule(notice); }, kAwakeBuildDelay, true);
}

void NotificationBuilder::Build() const { Schedule(Copy()); }

void NotificationBuilder::Schedule(const Notice& notice) {
  const bool once = notice.info.repeatRate != 0 && !notice.prefsIndicatorName.empty();
  if (once && engine::Prefs::HasKey(notice.prefsIndicatorName)) return;

  const std::optional<LocalizedNotify> text =
      SelectText(notice.localizedText, engine::Application::systemLanguage());
  if (!text) {
    engine::Log::Error("NotificationBuilder: localized text for not found.");
    return;
  }

  // A copy, so the minutes in `info` are still minutes at the next call.
  NativeNotifications::Builder builder = notice.info;
  builder.TargetTime(TomorrowAt(notice.info.targetTime));
  builder.title = text->title;
  builder.message = text->message;
  const bool scheduled = builder.Build();

  // Marked only once the plugin has it, so a failed try is retried next time.
  if (once && scheduled) {
    engine::Prefs::SetString(notice.prefsIndicatorName, "1");
    NextFrameCall::SavePrefs();
  }
}

std::optional<NotificationBuilder::LocalizedNotify> NotificationBuilder::SelectText(
    engine::SystemLanguage language) const {
  return SelectText(localizedText, language);
}

std::optional<NotificationBuilder::LocalizedNotify> NotificationBuilder::SelectText(
    const std::vector<LocalizedNotify>& texts, engine::SystemLanguage language) {
  for (engine::SystemLanguage wanted : {language, engine::SystemLanguage::English})
    for (const LocalizedNotify& entry : texts)
      if (entry.lang == wanted) return entry;
  if (texts.empty()) return std::nullopt;
  return texts.front();
}

}  // namespace QEV
