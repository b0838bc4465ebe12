/*
 * Keeps the ads configuration of the running game in one shared State and gives static access to
 * it. Reads and writes reach it through S(), which loads the record for the current platform on
 * the first call. Getters fall back to a default when there is no record. Setters that have
 * listeners write the field first and then call TellAll, so a listener that reads the settings
 * back sees the new value; a few others pass the value to a hook that may be unset. Nothing here
 * takes a lock.
 */
#include "ads/core/AdsSettings.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "ads/core/AdNetwork.h"
#include "ads/core/AdsManager.h"
#include "engine/core/Log.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/core/NextFrameCall.h"

namespace QEV::ADS {

// The settings pointer is still null while the first load runs, which is why the accessors test
// it. Both lists hold raw pointers that are not owned, so a listener has to be removed before it
// is destroyed.
struct AdsSettings::State {
  std::shared_ptr<AdsSettingsData> settings;
  // Kept outside the settings record, so SetSettings does not reset it.
  bool prepare_all_networks = false;
  std::vector<IOptionsListener*> listeners;
  std::vector<Content::IListener*> content_listeners;
};

namespace {

const char* BoolText(bool value) { return value ? "True" : "False"; }

// Tells each listener in order; one that throws is logged (in debug builds)
// and the next one is told.
template <class Listener, class Call>
void TellAll(const std::vector<Listener*>& listeners, Call call) {
  // The loop runs over a copy because a listener may add or remove listeners from inside its
  // callback, which would invalidate iterators into the real list. A listener added during a round
  // is first told in the next one, and one removed during a round is still called in it.
  const std::vector<Listener*> snapshot = listeners;
  for (Listener* listener : snapshot) {
    try {
      call(*listener);
    } catch (const std::exception& e) {
#ifndef NDEBUG
      engine::Log::Error(AdsSettings::log_tag() + e.what());
#else
      (void)e;
#endif
    } catch (...) {
#ifndef NDEBUG
      engine::Log::Error(AdsSettings::log_tag() + "unknown exception");
#endif
    }
  }
}

template <class Listener>
void AddOnce(std::vector<Listener*>& listeners, Listener* listener) {
  // Null and already listed pointers are ignored, so a listener registered twice is told once per
  // change and a single removal is enough.
  if (listener && std::find(listeners.begin(), listeners.end(), listener) == listeners.end())
    listeners.push_back(listener);
}

template <class Listener>
void RemoveFrom(std::vector<Listener*>& listeners, Listener* listener) {
  std::erase(listeners, listener);
}

}  // namespace

// Loads once and then returns the same object. A call nested inside the load finds the flag
// already set and gets the state with null settings instead of starting a second load.
AdsSettings::State& AdsSettings::S() {
  static State state;
  static bool loaded = false;
  if (!loaded) {
    // Marked first: loading logs through AdsManager, which reads the settings.
    loaded = true;
    const engine::RuntimePlatform target = engine::Application::platform();
    if (!engine::Application::isEditor()) {
      state.settings = AdsSettingsData::GetForPlatform(target);
    } else {
      // In the editor the Android and iOS records are both loaded whatever the target is, so
      // GetForPlatform logs its messages for both, and only the target's record is kept.
      auto android = AdsSettingsData::GetForPlatform(engine::RuntimePlatform::Android);
      auto ios = AdsSettingsData::GetForPlatform(engine::RuntimePlatform::IPhonePlayer);
      if (target == engine::RuntimePlatform::Android) {
        state.settings = android;
      } else if (target == engine::RuntimePlatform::IPhonePlayer) {
        state.settings = ios;
      } else {
        // Other editor targets get default values with a provider list that is present but empty,
        // so FindMediationInfo finds nothing there.
        state.settings = std::make_shared<AdsSettingsData>();
        state.settings->providers.emplace();
      }
    }
  }
  return state;
}

std::string AdsSettings::log_tag() {
  if (engine::Application::isEditor()) return "<b><color=#07EE00>ADS</color></b>\u25BA ";
  return "ADS ";
}

std::shared_ptr<AdsSettingsData> AdsSettings::settings() { return S().settings; }
// Going through S() makes the first load happen before the replacement, so a later first use
// cannot load over the new record. Callers that still hold the old shared pointer keep the old
// record alive and do not see the new one.
void AdsSettings::SetSettings(std::shared_ptr<AdsSettingsData> data) { S().settings = std::move(data); }

std::string AdsSettings::GetLocation() {
  const auto& data = S().settings;
  return data && data->Location ? *data->Location : std::string();
}

bool AdsSettings::IsWaitConsentToInitialize() {
  const auto& data = S().settings;
  return data && data->ask_consent == 2;
}

// True only for the value 1; refused (0), not yet asked (2) and not set (5) all read as no
// consent.
bool AdsSettings::GetConsent() {
  const auto& data = S().settings;
  return data && data->ask_consent == 1;
}

void AdsSettings::SetConsent(bool consent) {
  // Has to be read before the write below, which replaces the waiting value 2. With 2 stored,
  // SetConsent(false) stores 0 and still queues the initialization; a second call finds 0 and
  // queues nothing. Without a record this is false, so listeners are told but nothing is queued.
  const bool waiting = IsWaitConsentToInitialize();
  if (auto& data = S().settings) {
    data->ask_consent = consent ? 1 : 0;
  } else {
    AdsManager::Log("Set consent canceled. Ads Settings not found");
  }
  AdsManager::Log(std::string("Consent changed to ") + BoolText(consent));
  TellAll(S().listeners, [consent](IOptionsListener& l) { l.OnConsentChanged(consent); });
  if (waiting) {
    AdsManager::Log("Initialize on set first consent state");
    NextFrameCall::Add(&AdsManager::ForceInitialize);
  }
}

void AdsSettings::BannerRefreshDelay(int value) {
  const auto remote = Remote::Get("refresh_banner");
  // A remote value below 1, such as 0, does not block the change. Only this overload checks the
  // remote value; SetBannerRefreshDelay stores whatever it is given after clamping.
  if (remote && *remote >= 1.0) {
    AdsManager::LogWarning("Banner Refresh failed to change as defined by RemoteSettings.");
    return;
  }
  SetBannerRefreshDelay(value);
}

int AdsSettings::GetBannerRefreshDelay() {
  const auto& data = S().settings;
  return data ? data->banner_refresh : 30;
}

void AdsSettings::SetBannerRefreshDelay(int value) {
  // Clamped before the comparison, so the hook and the record get the same number: 5 becomes 10
  // and 40000 becomes 32767.
  value = std::clamp(value, 10, 32767);
  auto& data = S().settings;
  if (!data) return;
  // Compares with the stored delay, so it must run before the assignment below; the Android hook
  // is called only when the delay really changes.
  if (engine::Application::platform() == engine::RuntimePlatform::Android && value != data->banner_refresh &&
      hooks.setRefreshBannerDelay)
    hooks.setRefreshBannerDelay(value);
  data->banner_refresh = value;
}

void AdsSettings::SetInterstitialInterval(float seconds) {
  const auto remote = Remote::Get("delay_ad_intertitial");
  // Zero counts as a remote definition here, unlike for the banner delay, because an interval of 0
  // is a real setting that switches pacing off.
  if (remote && *remote >= 0.0) {
    AdsManager::LogWarning("Interstitial Interval failed to change as defined by RemoteSettings.");
    return;
  }
  if (auto& data = S().settings) data->interstitial_delay = seconds;
}

float AdsSettings::GetInterstitialInterval() {
  const auto& data = S().settings;
  return data ? data->interstitial_delay : 30.0f;
}

void AdsSettings::SetNativeDebug(bool debug) {
  AdsManager::LogWarning(std::string("Native debug mode changed to ") + BoolText(debug));
  if (auto& data = S().settings) {
    data->debugMode = debug;
  } else {
    AdsManager::LogWarning("Set native debug mode canceled. Ads Settings not found");
  }
  TellAll(S().listeners, [debug](IOptionsListener& l) { l.OnNativeDebugChanged(debug); });
}

bool AdsSettings::IsNativeDebugEnabled() {
  const auto& data = S().settings;
  return data && data->debugMode;
}

// Muting is not stored in the record; AdsInterop holds it. Options listeners hear of it through
// OnMuteAdSoundsChanged, not from this call.
void AdsSettings::SetMutedAdSounds(bool muted) { AdsInterop::SetMutedAdSounds(muted); }
bool AdsSettings::IsMutedAdSounds() { return AdsInterop::IsMutedAdSounds(); }

void AdsSettings::OnMuteAdSoundsChanged(bool muted) {
  AdsManager::Log(std::string("Mute ad changed to ") + BoolText(muted));
  TellAll(S().listeners, [muted](IOptionsListener& l) { l.OnMuteAdSoundsChanged(muted); });
}

Core::LoadingManagerMode AdsSettings::loadingMode() {
  const auto& data = S().settings;
  return data ? data->loadingMode : Core::LoadingManagerMode::Optimal;
}

void AdsSettings::loadingMode(Core::LoadingManagerMode mode) {
  if (auto& data = S().settings) data->loadingMode = mode;
  // Called even when there is no record or the mode is unchanged, unlike the banner delay hook.
  if (engine::Application::platform() == engine::RuntimePlatform::Android && hooks.setLoadingMode)
    hooks.setLoadingMode(mode);
}

bool AdsSettings::forcePrepareAllNetworksMode() { return S().prepare_all_networks; }

void AdsSettings::forcePrepareAllNetworksMode(bool prepare) {
  S().prepare_all_networks = prepare;
  if (hooks.callUpdateManagers) hooks.callUpdateManagers();
}

void AdsSettings::AddOptionsListener(IOptionsListener* listener) { AddOnce(S().listeners, listener); }
void AdsSettings::RemoveOptionsListener(IOptionsListener* listener) { RemoveFrom(S().listeners, listener); }

std::string AdsSettings::FindAppIDForNetwork(const std::string& network) {
  const auto& data = S().settings;
  if (!data) return {};
  // Points at the matching field so that one return handles every network. An unknown network
  // leaves it null, and both that and an unset field give an empty string.
  const std::optional<std::string>* field = nullptr;
  if (network == Core::AdNetwork::Admob) field = &data->admob_app_id;
  else if (network == Core::AdNetwork::Applovin) field = &data->applovin_app_id;
  else if (network == Core::AdNetwork::IronSource) field = &data->ironsource_app_id;
  else if (network == Core::AdNetwork::QEVTarget) field = &data->target_ad_root;
  return field && *field ? **field : std::string();
}

void AdsSettings::SetAppIdForNetwork(const std::string& network, const std::string& app_id) {
  auto& data = S().settings;
  if (!data) return;
  if (network == Core::AdNetwork::Admob) data->admob_app_id = app_id;
  else if (network == Core::AdNetwork::Applovin) data->applovin_app_id = app_id;
  else if (network == Core::AdNetwork::IronSource) data->ironsource_app_id = app_id;
  else if (network == Core::AdNetwork::QEVTarget) data->target_ad_root = app_id;
}

std::string AdsSettings::FindDemoAppIDForNetwork(const std::string& network, engine::RuntimePlatform platform) {
  // The network's public sample application identifiers.
  if (network == Core::AdNetwork::Admob && platform == engine::RuntimePlatform::Android)
    return "ca-app-pub-3940256099942544~3347511713";
  if (network == Core::AdNetwork::Admob && platform == engine::RuntimePlatform::IPhonePlayer)
    return "ca-app-pub-3940256099942544~1458002511";
  AdsManager::LogError("Not found Demo " + network + " App Id for " + AdsSettingsData::GetPlatformName(platform));
  return {};
}

AdSize AdsSettings::GetDefaultBannerSize() {
  const auto& data = S().settings;
  if (data && data->banner_size == Core::AdSizeName::Adaptive) return AdSize::Adaptive_banner;
  return AdSize::Standard_banner_320x50;
}

std::shared_ptr<Core::IMediationInfo> AdsSettings::FindMediationInfo(const std::string& identifier) {
  const auto& data = S().settings;
  if (!data || !data->providers) return nullptr;
  for (const auto& entry : *data->providers)
    if (entry && entry->identifier() == identifier) return entry;
  return nullptr;
}

// --- Content ---

bool AdsSettings::Content::IsTaggedForChildren() {
  const auto& data = S().settings;
  return data && data->children_tagged == 1;
}

bool AdsSettings::Content::IsDesignedForFamilies() {
  const auto& data = S().settings;
  return data && data->for_families == 1;
}

Core::ContentRating AdsSettings::Content::GetContentRating() {
  const auto& data = S().settings;
  return data ? data->ratingFilter : Core::ContentRating::None;
}

// Stores 0 or 1, so a field marked not set (5) becomes set, while the getter reads 5 as false.
// Listeners are told even when the value is unchanged or there is no record.
void AdsSettings::Content::SetTaggedForChildren(bool tagged) {
  if (auto& data = S().settings) data->children_tagged = tagged ? 1 : 0;
  TellAll(S().content_listeners, [tagged](IListener& l) { l.OnTaggedForChildrenChanged(tagged); });
}

void AdsSettings::Content::SetDesignedForFamilies(bool families) {
  if (auto& data = S().settings) data->for_families = families ? 1 : 0;
  TellAll(S().content_listeners, [families](IListener& l) { l.OnDesignedForFamiliesChanged(families); });
}

void AdsSettings::Content::SetContentRating(Core::ContentRating rating) {
  if (auto& data = S().settings) data->ratingFilter = rating;
  TellAll(S().content_listeners, [rating](IListener& l) { l.OnRatingFilterChanged(rating); });
}

void AdsSettings::Content::AddFiltersListener(IListener* listener) { AddOnce(S().content_listeners, listener); }
void AdsSettings::Content::RemoveFiltersListener(IListener* listener) {
  RemoveFrom(S().content_listeners, listener);
}

}  // namespace QEV::ADS
