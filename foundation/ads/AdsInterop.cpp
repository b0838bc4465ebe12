/*
 * Passes ad requests to the back end and turns its answers and reports into events. Both
 * full-screen types share one path, ShowFullScreen, EndShowCall and CloseFullScreen, each with its
 * own FullScreen record and closed event. The enabled types and the mute flag live in the same
 * State, made at first use.
 */
#include "foundation/ads/AdsInterop.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/utils/Utils.h"
#include "foundation/views/OrderedViewsManager.h"

namespace QEV {
namespace {

// Under another key the saved choice would no longer be found, and State would start from its
// default.
constexpr const char* kEnabledAdsKey = "typesadsavailable";

template <class... Args>
void RaiseGuarded(engine::Event<Args...>& event, Args... args) {
  // Nothing may escape from here: in ShowFullScreen a throwing listener would otherwise skip
  // EndShowCall, leave inShowCall set and hold back the ad's later close.
  try {
    event.Invoke(args...);
  } catch (const std::exception& e) {
    Utils::LogException(e, "AdsInterop");
  } catch (...) {
    engine::Log::Error("AdsInterop a listener failed with an unknown exception");
  }
}

}  // namespace

struct AdsInterop::FullScreen {
  bool shown = false;
  // Inside the back end's show call: a close reported now waits for its end.
  bool inShowCall = false;
  bool closePending = false;
};

struct AdsInterop::State {
  IAdsManager* manager = nullptr;
  // With nothing saved, 15 enables all four types.
  AdTypeFlags enabledAds = static_cast<AdTypeFlags>(engine::Prefs::GetInt(kEnabledAdsKey, 15));
  bool isAdMuted = false;
  FullScreen interstitial;
  FullScreen rewarded;
};

// Made at the first use of the class, which is when the saved types are read.
AdsInterop::State& AdsInterop::S() {
  static State state;
  return state;
}

bool AdsInterop::interstitial_shown() { return S().interstitial.shown; }
bool AdsInterop::rewarded_shown() { return S().rewarded.shown; }

IAdsManager* AdsInterop::manager() { return S().manager; }
void AdsInterop::SetManager(IAdsManager* manager) { S().manager = manager; }

bool AdsInterop::ShowAd(AdType type, const Network& network) {
  switch (type) {
    case AdType::Small:
      return ShowBannerAd(network);
    case AdType::Interstitial:
      return ShowInterstitialAd(network);
    case AdType::Rewarded:
      return ShowRewarded(network);
    default:
      return false;
  }
}

bool AdsInterop::ShowBannerAd(const Network& network) {
  IAdsManager* backEnd = S().manager;
  if (!backEnd || !backEnd->ShowAd(AdType::Small, network)) return false;
  RaiseGuarded(OnShowBannerAd, false);
  return true;
}

bool AdsInterop::ShowInterstitialAd(const Network& network) {
  return ShowFullScreen(S().interstitial, AdType::Interstitial, OnInterstitialShown, interstitialClosed, network);
}

bool AdsInterop::ShowRewarded(const Network& network) {
  return ShowFullScreen(S().rewarded, AdType::Rewarded, OnRewardedShown, rewardedClosed, network);
}

// Returns true only when the back end accepted. Each way out after the show call passes through
// EndShowCall, so a close reported during it is delivered on acceptance, refusal and exception
// alike.
bool AdsInterop::ShowFullScreen(FullScreen& ad, AdType type, engine::Event<>& shown, SafeEvent<void()>& closed,
                                const Network& network) {
  IAdsManager* backEnd = S().manager;
  if (!backEnd) return false;
  ad.shown = true;
  ad.inShowCall = true;
  // Drops a mark left from before, so that only a close reported during this call counts.
  ad.closePending = false;
  bool accepted = false;
  try {
    accepted = backEnd->ShowAd(type, network);
  } catch (...) {
    // A failing back end must not leave the ad counted as on screen.
    ad.shown = false;
    EndShowCall(ad, closed);
    throw;
  }
  if (!accepted) {
    // Lowered before EndShowCall, so closed listeners that run after a refusal already see the ad
    // as not shown.
    ad.shown = false;
    EndShowCall(ad, closed);
    return false;
  }
  OrderedViewsManager::SetVisibility(false);
  RaiseGuarded(shown);
  EndShowCall(ad, closed);
  return true;
}

void AdsInterop::EndShowCall(FullScreen& ad, SafeEvent<void()>& closed) {
  // Lowered first, or CloseFullScreen would put the close off again. The exchange clears the mark
  // before listeners run, so one report is handled once.
  ad.inShowCall = false;
  if (std::exchange(ad.closePending, false)) CloseFullScreen(ad, closed);
}

void AdsInterop::CloseFullScreen(FullScreen& ad, SafeEvent<void()>& closed) {
  // Closing before the show has hidden the views and paused the game would
  // leave both behind a closed ad.
  if (ad.inShowCall) {
    ad.closePending = true;
    return;
  }
  // Listeners run while the flag is still up and the views are still hidden.
  closed.Invoke();
  OrderedViewsManager::SetVisibility(true);
  ad.shown = false;
}

bool AdsInterop::HideAd(AdType type) {
  IAdsManager* backEnd = S().manager;
  if (!backEnd) return false;
  const bool hidden = backEnd->HideAd(type);
  if (hidden && type == AdType::Small) RaiseGuarded(OnHideBannerAd);
  return hidden;
}

// Does not ask whether the ad was shown: a failed load also runs the closed listeners and makes
// the views visible.
void AdsInterop::InterstitialClosed() { CloseFullScreen(S().interstitial, interstitialClosed); }

void AdsInterop::RewardedCompleted() { RaiseGuarded(OnRewardedCompleted); }

void AdsInterop::RewardedClosed() { CloseFullScreen(S().rewarded, rewardedClosed); }

void AdsInterop::RefreshBannerAd(AdPosition ad_pos, AdSize ad_size) {
  if (OnRefreshBannerAd) OnRefreshBannerAd.Invoke(ad_pos, ad_size);
}

AdTypeFlags AdsInterop::GetEnabledAdTypes() { return S().enabledAds; }

void AdsInterop::EnableAdTypes(AdTypeFlags types) {
  State& s = S();
  // An unchanged set is not written again, but the refresh below still runs and brings the back
  // end into line.
  if (types != s.enabledAds) {
    s.enabledAds = types;
    engine::Prefs::SetInt(kEnabledAdsKey, static_cast<int>(types));
    NextFrameCall::SavePrefs();
  }
  RefreshAdTypesStatus();
}

void AdsInterop::RefreshAdTypesStatus() {
  IAdsManager* backEnd = S().manager;
  if (!backEnd) {
    engine::Log::Error("Manager is null");
    return;
  }
  static constexpr std::pair<AdType, AdTypeFlags> kTypes[] = {
      {AdType::Small, AdTypeFlags::Small},
      {AdType::Interstitial, AdTypeFlags::Interstitial},
      {AdType::Rewarded, AdTypeFlags::Rewarded},
      {AdType::Native, AdTypeFlags::Native},
  };
  for (const auto& [type, flag] : kTypes) {
    // Asked before and after, so the event tells what the back end really did: if it keeps a type
    // off despite the request, no event is raised.
    const bool before = backEnd->IsEnabled(type);
    // The set is read anew for each type, so if a listener changes it midway, the remaining types
    // follow the new set.
    backEnd->SetEnabled(type, HasFlag(S().enabledAds, flag));
    const bool now = backEnd->IsEnabled(type);
    if (now != before && adTypeEnabled) adTypeEnabled.Invoke(type, now);
  }
}

bool AdsInterop::IsMutedAdSounds() { return S().isAdMuted; }

void AdsInterop::SetMutedAdSounds(bool muted) {
  State& s = S();
  // Stored even without a back end, so IsMutedAdSounds gives the last choice either way.
  s.isAdMuted = muted;
  if (s.manager) s.manager->SetMutedAdSounds(muted);
}

}  // namespace QEV
