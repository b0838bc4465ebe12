/*
 * Decides which back end runs and routes ad requests to it through AdsInterop, while keeping
 * interstitial pacing, reward callbacks and status listeners itself. Registrations wait in
 * Registry; the first call to S() builds the shared State, and ForceInitialize later creates the
 * back end and hands AdsInterop a pointer to it. A rewarded request is queued before it is shown,
 * then RewardedComplete and RewardedClosed settle and remove the oldest entry. Registrations must
 * come before the step that reads them: the banner factory before the first S(), the back end
 * before ForceInitialize.
 */
#include "ads/core/AdsManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <utility>

#include "ads/core/AdsSettings.h"
#include "ads/core/BannerListener.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Startup.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/core/NextFrameCall.h"

namespace QEV {

// Runs once the first scene has loaded, by which time the static registrations of the higher
// layers are in place.
OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "AdsManager", &AdsManager::ForceInitialize);

namespace {

using ADS::AdsSettings;
using ADS::Core::IAdsInternalManager;

// Seconds left that still count as passed, shared by IsInterDelayPassed and ShowInterstitial so
// that they agree. The test is strict: 0.05 s left passes, 0.2 s does not.
constexpr float kPassedBelow = 0.1f;

// What higher layers register before any use, kept apart from the set-up
// state so that registering does not run the set-up.
struct Registry {
  AdsManager::BackEnd mediation;
  AdsManager::BackEnd android_bridge;
  std::function<std::unique_ptr<ISmallBannerAdLifecycle>()> default_lifecycle;
};

// Built on first use, so static registrations in other source files may call it in whatever order
// they are initialized.
Registry& Reg() {
  static Registry registry;
  return registry;
}

std::string DecimalText(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

// Null both without a back end and with one that does not implement the internal interface, such
// that the information queries below answer empty in either case.
IAdsInternalManager* InternalBackEnd() { return dynamic_cast<IAdsInternalManager*>(AdsInterop::manager()); }

}  // namespace

// One shown rewarded ad and the callbacks of every request that waits for it.
struct AdsManager::RewardedShow {
  // At most one of the two events is invoked for a show; settling it clears both.
  SafeEvent<void()> on_rewarded_successful;
  SafeEvent<void()> on_rewarded_fail;
  // Its outcome is known: later reports of it are dropped and nothing joins it.
  bool settled = false;
};

struct AdsManager::State {
  // Borrowed: it points at a lifecycle that registered itself, or at plain_lifecycle below.
  ISmallBannerAdLifecycle* small_banner_lifecycle = nullptr;
  engine::Event<const std::shared_ptr<ADS::Core::IAdStatus>&> statusChanged;
  // Measured on the unscaled clock. Starting at 0 makes the first interval count from the start of
  // that clock: with an interval of 60, a request at 20 s still has 40 s to wait.
  float last_interstitial_time = 0.0f;
  // Times of the last analytics events, on the Time::time() clock. They play no part in the
  // pacing.
  float last_interstitial_allowed = 0.0f;
  float last_rewarded_allowed = 0.0f;
  // Rewarded ads the back end accepted, oldest first: the one on screen, then
  // any accepted while it was closing. Completion settles the oldest, close
  // ends it, so every report reaches the callbacks of its own show.
  std::deque<std::shared_ptr<RewardedShow>> rewarded_shows;
  // The callbacks waiting for the interstitial that stands in for a rewarded ad.
  std::shared_ptr<RewardedShow> interstitial_reward;

  // Kept for the life of the process, even while another lifecycle is the current one.
  std::unique_ptr<ISmallBannerAdLifecycle> plain_lifecycle;
  std::unique_ptr<IAdsManager> back_end;
  BackEndKind back_end_kind = BackEndKind::Mediation;
};

AdsManager::State& AdsManager::S() {
  // Lives as long as the process: the lifecycle and the back end it holds
  // reach other facades' statics, which may already be gone at exit.
  static State& state = *new State;
  // A separate flag, because the factory may come back into S(). The state is already constructed
  // by then, so the nested call skips the set-up and returns it.
  static bool initialized = false;
  if (!initialized) {
    // Set first: the plain lifecycle registers itself through this very set-up.
    initialized = true;
    // Looked up only on the first call. A factory set after that is stored but not used.
    if (const auto& factory = Reg().default_lifecycle) {
      state.plain_lifecycle = factory();
      // Covers a plain lifecycle that did not register itself in its constructor.
      if (!state.small_banner_lifecycle) state.small_banner_lifecycle = state.plain_lifecycle.get();
    }
  }
  return state;
}

// False in the editor even when its platform is Android, so the editor runs the mediation back
// end.
bool AdsManager::IsAndroid() {
  return engine::Application::platform() == engine::RuntimePlatform::Android && !engine::Application::isEditor();
}

// Only stores the functions and creates nothing. A second registration of the same kind replaces
// the first.
void AdsManager::RegisterBackEnd(BackEndKind kind, BackEnd back_end) {
  (kind == BackEndKind::Mediation ? Reg().mediation : Reg().android_bridge) = std::move(back_end);
}

void AdsManager::ForceInitialize() {
  AwakeStatic::Done<AdsManager>();
  // A back end already in place makes further calls harmless repeats. While consent is awaited
  // nothing is created, and a later call has to finish the work.
  if (AdsInterop::manager() != nullptr || AdsSettings::IsWaitConsentToInitialize()) return;
  State& s = S();
  const BackEndKind kind = IsAndroid() ? BackEndKind::AndroidBridge : BackEndKind::Mediation;
  const BackEnd& registration = kind == BackEndKind::Mediation ? Reg().mediation : Reg().android_bridge;
  if (!registration.create) {
    Log("No ads back end registered, ads stay off");
    return;
  }
  // The state owns the back end; AdsInterop gets only the raw pointer. If the factory returns
  // null, no manager is set and a later call can try again.
  s.back_end = registration.create(AdsInterop::GetEnabledAdTypes());
  if (!s.back_end) return;
  s.back_end_kind = kind;
  AdsInterop::SetManager(s.back_end.get());
  if (kind == BackEndKind::Mediation) {
    if (registration.started) {
      // The lambda captures nothing and looks up the back end and the function again when it
      // fires, so it holds no pointer across the delay.
      DelayedCallHandler::DelayedCall(engine::Action([] {
                                        State& st = S();
                                        const auto& started = Reg().mediation.started;
                                        if (st.back_end && started) started(*st.back_end);
                                      }),
                                      1.0f, true);
    }
  } else if (s.statusChanged && registration.statusListening) {
    // Listeners added before the back end existed could not switch the bridge on, so it is done
    // here for them.
    registration.statusListening(*s.back_end, true);
  }
}

// --- Ad types ---

bool AdsManager::IsAdsEnabled(AdTypeFlags types) { return HasFlag(AdsInterop::GetEnabledAdTypes(), types); }

// Compares the whole set rather than testing a bit: Rewarded alone gives false, Rewarded with
// Interstitial gives true.
bool AdsManager::IsAdsEnabled() {
  const AdTypeFlags flags = AdsInterop::GetEnabledAdTypes();
  return flags != AdTypeFlags::None && flags != AdTypeFlags::Rewarded;
}

// Replaces the whole set, so earlier choices made through EnableAdTypes or DisableAdTypes are
// lost.
void AdsManager::SetAdsEnabled(bool enabled) {
  AdsInterop::EnableAdTypes(enabled ? AdTypeFlags::Everything : AdTypeFlags::Rewarded);
}

// AdsInterop takes the complete set, so the present types are merged in to keep them enabled.
void AdsManager::EnableAdTypes(AdTypeFlags types) {
  AdsInterop::EnableAdTypes(AdsInterop::GetEnabledAdTypes() | types);
}

void AdsManager::DisableAdTypes(AdTypeFlags types) {
  AdsInterop::EnableAdTypes(AdsInterop::GetEnabledAdTypes() & ~types);
}

// Asks the running back end, unlike IsAdsEnabled, which reads the flags in AdsInterop and needs no
// back end.
bool AdsManager::IsAdsProcessing(AdType type) {
  IAdsManager* back_end = AdsInterop::manager();
  return back_end && back_end->IsEnabled(type);
}

bool AdsManager::IsAdReady(AdType type) {
  IAdsManager* back_end = AdsInterop::manager();
  return back_end && back_end->IsAdLoaded(type);
}

// --- Small banner ---

ISmallBannerAdLifecycle* AdsManager::smallBannerLifecycle() { return S().small_banner_lifecycle; }

// S() completes the set-up first, so the plain lifecycle is installed before this one replaces it
// and cannot displace it afterwards.
void AdsManager::RegisterSmallBannerLifecycle(ISmallBannerAdLifecycle* lifecycle) {
  if (lifecycle) S().small_banner_lifecycle = lifecycle;
}

// A lifecycle that has already been replaced changes nothing here. Removing the current one leaves
// null; the plain lifecycle is not put back.
void AdsManager::UnregisterSmallBannerLifecycle(ISmallBannerAdLifecycle* lifecycle) {
  State& s = S();
  if (lifecycle && s.small_banner_lifecycle == lifecycle) s.small_banner_lifecycle = nullptr;
}

void AdsManager::SetDefaultSmallBannerFactory(std::function<std::unique_ptr<ISmallBannerAdLifecycle>()> factory) {
  Reg().default_lifecycle = std::move(factory);
}

namespace {
constexpr const char* kNoLifecycle = "Small Banner Lifecycle not found";
}

// The position is applied before the banner is shown.
void AdsManager::ShowSmallBanner(AdPosition pos) {
  ISmallBannerAdLifecycle* lifecycle = smallBannerLifecycle();
  if (!lifecycle) return Log(kNoLifecycle);
  lifecycle->Refresh(pos, AdSize(0, 0));
  lifecycle->Show();
}

void AdsManager::HideSmallBanner() {
  ISmallBannerAdLifecycle* lifecycle = smallBannerLifecycle();
  if (!lifecycle) return Log(kNoLifecycle);
  lifecycle->Hide();
}

void AdsManager::RefreshSmallBannerForCurrentScene() {
  ISmallBannerAdLifecycle* lifecycle = smallBannerLifecycle();
  if (!lifecycle) return Log(kNoLifecycle);
  lifecycle->RefreshForCurrentScene();
}

void AdsManager::RefreshSmallBanner(AdPosition pos, AdSize size) {
  ISmallBannerAdLifecycle* lifecycle = smallBannerLifecycle();
  if (!lifecycle) return Log(kNoLifecycle);
  lifecycle->Refresh(pos, size);
}

bool AdsManager::GetBannerVisible() {
  ISmallBannerAdLifecycle* lifecycle = smallBannerLifecycle();
  return lifecycle && lifecycle->IsVisible();
}

// Without a lifecycle this and GetAdSize answer fixed defaults, so a caller that needs to know
// whether a banner exists must ask GetBannerVisible.
AdPosition AdsManager::GetAdPos() {
  ISmallBannerAdLifecycle* lifecycle = smallBannerLifecycle();
  return lifecycle ? lifecycle->position() : AdPosition::Bottom_Centered;
}

AdSize AdsManager::GetAdSize() {
  ISmallBannerAdLifecycle* lifecycle = smallBannerLifecycle();
  return lifecycle ? lifecycle->GetSize() : AdSize::Standard_banner_320x50;
}

engine::Vector2 AdsManager::GetBannerSizeInPX() {
  // GetBannerVisible is true only with a lifecycle, which is why the pointer is used below without
  // another check.
  if (!GetBannerVisible() || !IsAdsEnabled(AdTypeFlags::Small)) return engine::Vector2{};
  // The named sizes are no dimensions: converted as they are they give a
  // negative (adaptive) or one-pixel (smart) area.
  const AdSize size = ADS::Core::BannerListener::ResolveSize(smallBannerLifecycle()->GetSize());
  const engine::Vector2 px = AdSize::ConvertToPixels(size);
  return {std::max(px.x, 0.0f), std::max(px.y, 0.0f)};
}

// --- Interstitials ---

float AdsManager::GetInterDelayLeft() {
  // An interval of 0 switches the pacing off. Otherwise, with an interval of 30, the last reset at
  // 100 and the clock at 112, 18 s are left.
  const float interval = AdsSettings::GetInterstitialInterval();
  if (interval == 0.0f) return 0.0f;
  return std::max(0.0f, interval - (engine::Time::unscaledTime() - S().last_interstitial_time));
}

bool AdsManager::IsInterDelayPassed() { return GetInterDelayLeft() < kPassedBelow; }

void AdsManager::ResetLastInterstitialTime() {
  S().last_interstitial_time = engine::Time::unscaledTime();
  Log("Reset delay for next show Interstitial");
}

// Moves the last time one interval before zero. With an interval of 30 and the clock at 5, 30 - (5
// + 30) is below zero and is clamped to 0. Raising the interval to 60 afterwards would leave 25 s
// again.
void AdsManager::SetInterDelayDone() {
  S().last_interstitial_time = -AdsSettings::GetInterstitialInterval();
  Log("Clear delay for next show Interstitial");
}

bool AdsManager::IsDisplayedInterstitial() { return AdsInterop::interstitial_shown(); }

// True means an interstitial is on screen or was accepted. Each false return also queues the
// closed event, so code waiting for the close goes on whether the delay or the back end refused.
bool AdsManager::ShowInterstitial(bool ignore_delay) {
  S();
  const float left = ignore_delay ? 0.0f : GetInterDelayLeft();
  // Sent before the checks, so refused requests are counted too, with the delay's verdict as their
  // flag.
  AdInterstitialAnanlyticsCall(left < kPassedBelow);
  if (AdsInterop::interstitial_shown()) {
    LogError("Interstitial ad already displayed");
    return true;
  }
  if (left >= kPassedBelow) {
    Log("It not time to show interstitial, wait " + DecimalText(left) + " seconds left");
  } else if (AdsInterop::ShowAd(AdType::Interstitial)) {
    return true;
  }
  // Whoever waits for the close (the scene loader) goes on next frame.
  NextFrameCall::Add(&AdsInterop::InterstitialClosed);
  return false;
}

// --- Rewarded ads ---

bool AdsManager::IsDisplayedRewardedVideo() { return AdsInterop::rewarded_shown(); }

// Null actions are left out, so an event without callbacks tests false and is not invoked.
void AdsManager::AddRewardedCallbacks(RewardedShow& show, engine::Action successful, engine::Action fail) {
  if (!successful.IsNull()) show.on_rewarded_successful.Add(std::move(successful));
  if (!fail.IsNull()) show.on_rewarded_fail.Add(std::move(fail));
}

// Never joins an ad on screen: that case returns false and queues no closed event, since the ad
// will report its own close.
bool AdsManager::ShowRewardedVideoAd(bool) {
  AdRewardedAnanlyticsCall();
  if (AdsInterop::rewarded_shown()) {
    LogError("Rewarded video ad already displayed");
    return false;
  }
  // Reports of this ad reach no request's callbacks, but it is still the ad
  // its reports belong to.
  if (ShowRewarded(engine::Action(), engine::Action())) return true;
  NextFrameCall::Add(&AdsInterop::RewardedClosed);
  return false;
}

// A rewarded ad on screen whose outcome is not known yet: the callbacks join it.
bool AdsManager::JoinShownRewarded(engine::Action& successful, engine::Action& fail) {
  State& s = S();
  // Joins the newest entry. The actions are moved from only when the result is true, so after
  // false the caller can still pass them on.
  if (!AdsInterop::rewarded_shown() || s.rewarded_shows.empty() || s.rewarded_shows.back()->settled) return false;
  Log("Rewarded video ad already displayed, subscribed to current shown.");
  AddRewardedCallbacks(*s.rewarded_shows.back(), std::move(successful), std::move(fail));
  return true;
}

bool AdsManager::ShowRewarded(engine::Action successful, engine::Action fail) {
  State& s = S();
  // Listed before the request: a back end may report within its show call.
  auto show = std::make_shared<RewardedShow>();
  AddRewardedCallbacks(*show, std::move(successful), std::move(fail));
  s.rewarded_shows.push_back(show);
  // On refusal the entry is erased by identity rather than popped from the back, because reports
  // made during the call may have changed the queue.
  if (AdsInterop::ShowAd(AdType::Rewarded)) return true;
  // A refused show keeps neither callback and calls neither.
  std::erase(s.rewarded_shows, show);
  return false;
}

bool AdsManager::TryShowRewardedVideoAd(engine::Action successful, engine::Action fail, bool, bool) {
  AdRewardedAnanlyticsCall();
  if (JoinShownRewarded(successful, fail)) return true;
  if (ShowRewarded(std::move(successful), std::move(fail))) return true;
  NextFrameCall::Add(&AdsInterop::RewardedClosed);
  return false;
}

// Tries in order: join the rewarded ad on screen, use the interstitial on screen, show a rewarded
// ad, show an interstitial. The interstitial cases bind the callbacks to its close.
bool AdsManager::ShowRewardedElseInterAd(engine::Action successful, engine::Action fail, bool) {
  AdRewardedAnanlyticsCall();
  if (JoinShownRewarded(successful, fail)) return true;
  State& s = S();
  // ShowRewarded is given copies in the next branch, because after a refusal the actions are still
  // needed for the interstitial or for the failure call.
  if (AdsInterop::interstitial_shown()) {
    Log("Interstitial ad already displayed, subscribed to current shown.");
  } else if (ShowRewarded(successful, fail)) {
    return true;
  } else if (!AdsInterop::ShowAd(AdType::Interstitial)) {
    NextFrameCall::Add(&AdsInterop::RewardedClosed);
    NextFrameCall::Add(&AdsInterop::InterstitialClosed);
    // Runs at once, before the two queued closed events. TryShowRewardedVideoAd, by contrast, does
    // not call fail on a refusal.
    if (!fail.IsNull()) fail();
    return false;
  }
  // Requests that wait for the same interstitial share this entry, and its close answers them all.
  if (!s.interstitial_reward) s.interstitial_reward = std::make_shared<RewardedShow>();
  AddRewardedCallbacks(*s.interstitial_reward, std::move(successful), std::move(fail));
  AdsInterop::OnInterstitialClosed() += &CallRewardOnInterstitialClosed;
  return true;
}

void AdsManager::CallRewardOnInterstitialClosed() {
  State& s = S();
  // Unsubscribed before the callbacks run, so a subscription made by a callback for its next
  // request stays.
  AdsInterop::OnInterstitialClosed() -= &CallRewardOnInterstitialClosed;
  // Detached first: a callback that asks for a new ad keeps its own callbacks.
  const std::shared_ptr<RewardedShow> show = std::move(s.interstitial_reward);
  s.interstitial_reward.reset();
  // Nothing is waiting when an earlier call has already taken the callbacks.
  if (!show) return;
  // Relies on AdsInterop still reporting the interstitial as shown while its closed event runs. A
  // closed event raised with no interstitial on screen leads to the fail callbacks instead.
  if (AdsInterop::interstitial_shown()) {
    if (show->on_rewarded_successful) {
      Log("Rewarded succses after closed interstitial");
      show->on_rewarded_successful.Invoke();
    }
  } else if (show->on_rewarded_fail) {
    Log("Rewarded fail after closed interstitial");
    show->on_rewarded_fail.Invoke();
  }
}

void AdsManager::RewardedComplete() {
  State& s = S();
  // Only the ad on screen completes; once settled, a repeated or late report
  // of it must not reach a later ad's callbacks.
  if (s.rewarded_shows.empty() || s.rewarded_shows.front()->settled) {
    Log("Rewarded video completion without a shown ad waiting for it, ignored");
    return;
  }
  RewardedShow& show = *s.rewarded_shows.front();
  // Set before the callbacks run, so a repeated report is dropped and a new request cannot join.
  // The entry stays queued until RewardedClosed removes it.
  show.settled = true;
  // Moved to a local because a callback may lead to RewardedClosed, which can destroy the entry
  // that show refers to.
  SafeEvent<void()> successful = std::move(show.on_rewarded_successful);
  show.on_rewarded_successful.Clear();
  show.on_rewarded_fail.Clear();
  if (successful) successful.Invoke();
}

void AdsManager::RewardedClosed() {
  State& s = S();
  // A rewarded ad also restarts the interstitial interval, so no paced interstitial follows it
  // directly. This needs the shown flag, so it must run before AdsInterop clears it.
  if (AdsInterop::rewarded_shown()) ResetLastInterstitialTime();
  if (s.rewarded_shows.empty()) return;
  // The ad on screen has ended; detached first, so a callback may ask for the next one.
  const std::shared_ptr<RewardedShow> show = s.rewarded_shows.front();
  s.rewarded_shows.pop_front();
  // A completed ad ends here without a callback. If ad A completed and B was accepted while A was
  // closing, this close removes A and leaves B first for its own reports.
  if (show->settled) return;
  show->settled = true;
  SafeEvent<void()> fail = std::move(show->on_rewarded_fail);
  show->on_rewarded_fail.Clear();
  show->on_rewarded_successful.Clear();
  if (fail) fail.Invoke();
}

// --- Generic show ---

bool AdsManager::Show(AdType type, const std::optional<std::string>& network) {
  if (!network || network->empty()) {
    switch (type) {
      case AdType::Small:
        // ShowSmallBanner returns nothing, so the true below means that the banner was requested,
        // not that it is visible.
        ShowSmallBanner(AdPosition::Undefined);
        return true;
      case AdType::Interstitial:
        // The generic show does not wait for the interval.
        return ShowInterstitial(true);
      case AdType::Rewarded:
        return ShowRewardedVideoAd(false);
      default:
        return false;
    }
  }
  // A named network goes straight to AdsInterop: the interval is not checked, and a refusal queues
  // no closed event here.
  if (type == AdType::Small) RefreshSmallBannerForCurrentScene();
  if (type == AdType::Rewarded) AdRewardedAnanlyticsCall();
  if (type == AdType::Interstitial) AdInterstitialAnanlyticsCall(true);
  return AdsInterop::ShowAd(type, network);
}

// --- Mediation information ---

std::string AdsManager::GetInfoLastActiveAd(AdType type) {
  IAdsInternalManager* internal = InternalBackEnd();
  return internal ? internal->GetInfoLastActiveAd(type) : std::string();
}

std::vector<std::shared_ptr<ADS::Core::IAdStatus>> AdsManager::GetAdStatus(AdType type) {
  IAdsInternalManager* internal = InternalBackEnd();
  return internal ? internal->GetAdMediationStatus(type) : std::vector<std::shared_ptr<ADS::Core::IAdStatus>>{};
}

std::vector<std::shared_ptr<ADS::Core::IMediationInfo>> AdsManager::GetAdOrder(AdType type) {
  IAdsInternalManager* internal = InternalBackEnd();
  return internal ? internal->GetAdMediationOrder(type)
                  : std::vector<std::shared_ptr<ADS::Core::IMediationInfo>>{};
}

void AdsManager::AddStatusChangedListener(StatusListener listener) {
  State& s = S();
  // Added before the bridge is told, so a status it reports during that call already finds the
  // listener. Without a back end, ForceInitialize switches listening on later.
  s.statusChanged += std::move(listener);
  const auto& listening = Reg().android_bridge.statusListening;
  if (s.back_end && s.back_end_kind == BackEndKind::AndroidBridge && IsAndroid() && listening)
    listening(*s.back_end, true);
}

void AdsManager::RemoveStatusChangedListener(const StatusListener& listener) {
  State& s = S();
  // Listening is switched off only when the last listener has gone.
  s.statusChanged -= listener;
  const auto& listening = Reg().android_bridge.statusListening;
  if (!s.statusChanged && s.back_end && s.back_end_kind == BackEndKind::AndroidBridge && IsAndroid() && listening)
    listening(*s.back_end, false);
}

void AdsManager::ChangeAdStatus(const std::shared_ptr<ADS::Core::IAdStatus>& status) {
  State& s = S();
  if (s.statusChanged) s.statusChanged.Invoke(status);
}

bool AdsManager::HasStatusListeners() { return static_cast<bool>(S().statusChanged); }

// --- Logging ---

void AdsManager::Log(const std::string& message) {
  // Errors and warnings below skip this check and are written whatever the debug setting.
  if (AdsSettings::IsNativeDebugEnabled()) engine::Log::Debug(AdsSettings::log_tag() + message);
}

void AdsManager::LogWarning(const std::string& message) { engine::Log::Warning(AdsSettings::log_tag() + message); }

void AdsManager::LogError(const std::string& message) { engine::Log::Error(AdsSettings::log_tag() + message); }

// --- Analytics ---

void AdsManager::SendAdShows(AdType type, bool allowed) {
  if (!AdsSettings::Remote::IsCollectAdAllowedInfo()) return;
  State& s = S();
  const bool interstitial = type == AdType::Interstitial;
  // A reference, so the assignment at the end updates the time of the right ad type.
  float& last = interstitial ? s.last_interstitial_allowed : s.last_rewarded_allowed;
  // The difference is the time since the previous event of this type, not since an ad was shown. A
  // gap of 2.5 s is sent as 2, one of 3.5 s as 4.
  const float now = engine::Time::time();
  // nearbyint rounds halves to the even neighbour in the default mode.
  const int last_time = static_cast<int>(std::nearbyint(now - last));
  std::string valid;
  // The first match wins: an ad on screen gives "already" even without a network, and a missing
  // network hides a delay that has not passed.
  if (AdsInterop::interstitial_shown() || AdsInterop::rewarded_shown()) {
    valid = "already";
  } else if (engine::Application::internetReachability() ==
             engine::Application::NetworkReachability::NotReachable) {
    valid = "noNet";
  } else {
    // The flag counts for interstitials only; a rewarded request that gets this far is "True".
    valid = (!interstitial || allowed) ? "True" : "False";
  }
  AnalyticsFields fields{{"lastTime", last_time},
                         {"valid", valid},
                         {"ad", std::string(interstitial ? "Interstitial" : "Rewarded")},
                         {"lastNet", GetInfoLastActiveAd(type)}};
  AnalyticsManager::Log("QEV_AdShows", fields);
  // Reached only while collection is on, so the first event after a pause in collection covers the
  // whole pause.
  last = now;
}

void AdsManager::AdInterstitialAnanlyticsCall(bool allowed) { SendAdShows(AdType::Interstitial, allowed); }

void AdsManager::AdRewardedAnanlyticsCall() { SendAdShows(AdType::Rewarded, true); }

}  // namespace QEV
