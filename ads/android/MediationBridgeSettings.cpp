/*
 * Keeps the SDK's static Java settings in step with AdsSettings. Setters go through Push and
 * getters through Ask, and both run EnsureSetUp first, so whichever is used first binds the class
 * and sends the starting values. After that, changes arrive through the two hooks and the
 * registered listener, and end in the same setters. The bound class and the set-up flag are shared
 * state without a lock.
 */
#include "ads/android/MediationBridgeSettings.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "ads/android/MediationSdk.h"
#include "ads/core/AdsManager.h"
#include "engine/android/JavaClass.h"
#include "engine/platform/Startup.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/utils/Utils.h"

namespace QEV::ADS::Android {
namespace {

using engine::android::JavaClass;

// Only the hooks are installed this early; the SDK's class is not touched until a setter, a getter
// or the bridge needs it.
OLLOP_STARTUP(engine::StartupPhase::BeforeSceneLoad, "MediationBridgeSettings", &MediationBridgeSettings::InstallHooks);

constexpr float kConsentDelaySeconds = 2.0f;

// The SDK's settings class, once bound; invalid when the build has none.
std::optional<JavaClass>& Settings() {
  // Empty until EnsureSetUp fills it, so it may be dereferenced only after that call, as Push and
  // Ask do.
  static std::optional<JavaClass> settings;
  return settings;
}

template <class... A>
void Push(const char* member, A&&... args) {
  // Calls made from inside EnsureSetUp come back through here and return at once, because its flag
  // is already set.
  MediationBridgeSettings::EnsureSetUp();
  const JavaClass& settings = *Settings();
  if (!settings.IsValid()) return;
  Utils::Guarded(std::string("MediationBridgeSettings ") + member,
                 [&] { settings.CallStatic(member, std::forward<A>(args)...); });
}

template <class R>
std::optional<R> Ask(const char* member) {
  MediationBridgeSettings::EnsureSetUp();
  const JavaClass& settings = *Settings();
  if (!settings.IsValid()) return std::nullopt;
  // Stays empty when the call throws or returns a null object, so the caller's default covers
  // both.
  std::optional<R> answer;
  Utils::Guarded(std::string("MediationBridgeSettings ") + member, [&] {
    if constexpr (std::is_same_v<R, bool>) {
      answer = settings.CallStatic<bool>(member);
    } else {
      // An enum object of the SDK: its ordinal is the number.
      const engine::android::ObjectRef value = settings.CallStatic<engine::android::ObjectRef>(member);
      // An ordinal is the zero-based place in the Java enum's declaration, so ordinal 0 becomes
      // the C++ enumerator with value 0. The C++ values must therefore follow the Java order, or
      // settings are silently misread.
      if (value) answer = value->Call<int32_t>("ordinal");
    }
  });
  return answer;
}

template <class E>
E AskEnum(const char* member, E fallback) {
  const std::optional<int32_t> number = Ask<int32_t>(member);
  if (!number) return fallback;
  const E value = static_cast<E>(*number);
  // The ordinal comes from the SDK, which may know constants this enum lacks; those are logged and
  // replaced by the fallback.
  if (QEV::detail::IsNamedValue(value)) return value;
  AdsManager::LogError(std::string("MediationBridgeSettings ") + member + ": unknown value " +
                       std::to_string(*number));
  return fallback;
}

}  // namespace

void MediationBridgeSettings::InstallHooks() {
  // Plain assignments, so running this both at startup and again from EnsureSetUp changes nothing.
  AdsSettings::hooks.setRefreshBannerDelay = &SetRefreshBannerDelay;
  AdsSettings::hooks.setLoadingMode = &SetLoadingMode;
}

void MediationBridgeSettings::EnsureSetUp() {
  static bool set_up = false;
  if (set_up) return;
  // Set before the work, not after: the setters below go through Push, which calls EnsureSetUp
  // again, and a flag still false would recurse without end.
  set_up = true;
  InstallHooks();
  // Must come before the first setter, since Push dereferences this optional. A class that is
  // missing still fills it, as an invalid one, and the pushes are then skipped.
  Settings().emplace(Sdk::kSettingsClass);
  if (!Settings()->IsValid()) AdsManager::Log(std::string("The mediation SDK's settings class is missing: ") +
                                              Sdk::kSettingsClass);
  const auto data = AdsSettings::settings();
  // Without settings data, collection is on; with data, its own flag decides.
  SetAnalyticsCollectionEnabled(!data || data->analyticsCollection);
  SetLoadingMode(AdsSettings::loadingMode());
  SetNativeDebug(AdsSettings::IsNativeDebugEnabled());
  SetTaggedForChildren(AdsSettings::Content::IsTaggedForChildren());
  SetRefreshBannerDelay(AdsSettings::BannerRefreshDelay());
  // When the game waits for consent, no timer is started, and the value goes out when
  // OnConsentChanged or a direct setter sends it. Otherwise RefreshConsent reads the consent when
  // the timer fires, so a change made during the delay is included.
  if (!AdsSettings::IsWaitConsentToInitialize())
    DelayedCallHandler::DelayedCall(engine::Action(&RefreshConsent), kConsentDelaySeconds, true);
  // Lives as long as the process: the settings keep a plain pointer to it.
  static MediationBridgeSettings& listener = *new MediationBridgeSettings;
  // Added once, since the set-up flag stops a second pass; a second registration could push every
  // change twice.
  AdsSettings::AddOptionsListener(&listener);
  AdsSettings::Content::AddFiltersListener(&listener);
}

void MediationBridgeSettings::SetAnalyticsCollectionEnabled(bool enabled) {
  Push("setAnalyticsCollectionEnabled", enabled);
}
void MediationBridgeSettings::SetLoadingMode(Core::LoadingManagerMode mode) {
  // The mode is sent as its number, although the getter receives an enum object and has to take
  // its ordinal.
  Push("setLoadingMode", static_cast<int32_t>(mode));
}
void MediationBridgeSettings::SetNativeDebug(bool debug) { Push("setNativeDebug", debug); }
void MediationBridgeSettings::SetTaggedForChildren(bool tagged) { Push("setTaggedForChildren", tagged); }
void MediationBridgeSettings::SetRefreshBannerDelay(int seconds) {
  Push("setRefreshBannerDelay", static_cast<int32_t>(seconds));
}
void MediationBridgeSettings::SetConsent(bool consent) { Push("setConsent", consent); }
void MediationBridgeSettings::SetMutedAdSounds(bool muted) { Push("setMutedAdSounds", muted); }
void MediationBridgeSettings::SetContentRating(Core::ContentRating rating) {
  Push("setContentRating", static_cast<int32_t>(rating));
}
void MediationBridgeSettings::RefreshConsent() { SetConsent(AdsSettings::GetConsent()); }

// False can mean a real "no", a missing class or a failed call; callers cannot tell these apart.
// The same holds for the other boolean getters.
bool MediationBridgeSettings::GetConsent() { return Ask<bool>("getConsent").value_or(false); }
bool MediationBridgeSettings::GetNativeDebug() { return Ask<bool>("getNativeDebug").value_or(false); }
bool MediationBridgeSettings::GetMutedAdSounds() { return Ask<bool>("getMutedAdSounds").value_or(false); }
bool MediationBridgeSettings::GetTaggedForChildren() { return Ask<bool>("getTaggedForChildren").value_or(false); }
Core::LoadingManagerMode MediationBridgeSettings::GetLoadingMode() {
  // Optimal is returned both when the SDK gives no answer and when its answer has no name here.
  return AskEnum("getLoadingMode", Core::LoadingManagerMode::Optimal);
}
Core::ContentRating MediationBridgeSettings::GetContentRating() {
  return AskEnum("getContentRating", Core::ContentRating::None);
}

}  // namespace QEV::ADS::Android
