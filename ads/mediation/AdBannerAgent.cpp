/*
 * Ties a loaded banner to the position, size and screen orientation it was loaded for. The
 * orientation agent listens to OrientationMonitor from construction until Retire or destruction.
 * Each turn of the screen restarts a delayed call, and a reload goes through the normal failure
 * path of AdAgent with a short back-off.
 */
#include "ads/mediation/AdBannerAgent.h"

#include "ads/mediation/AdBaseManager.h"
#include "foundation/app/OrientationMonitor.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/core/RoutineHandler.h"

namespace QEV::ADS::Mediation {

namespace {
constexpr float kAfterOrientationSeconds = 1.5f;
constexpr float kReloadDelaySeconds = 2.0f;
}  // namespace

AdPosition AdBannerAgent::GetPosition() const {
  const auto m = manager();
  return m ? m->GetPosition() : AdPosition::Undefined;
}

AdSize AdBannerAgent::GetSize() const {
  const auto m = manager();
  return m ? m->GetSize() : AdSize(0, 0);
}

// After Dispose the position is kNothingLoaded, so the slot matches no real position until a load
// sets it again.
bool AdBannerAgent::Matches() const { return loadedPosition == GetPosition() && loadedSize == GetSize(); }

void AdBannerAgent::Dispose() {
  loadedSize = AdSize(0, 0);
  loadedPosition = kNothingLoaded;
  AdAgent::Dispose();
}

AdBannerOrientationAgent::AdBannerOrientationAgent() : loadedLandscape(OrientationMonitor::IsLandscape()) {
  Subscribe();
}

// After Retire this finds the members already cleared and does nothing more.
AdBannerOrientationAgent::~AdBannerOrientationAgent() { Unsubscribe(); }

void AdBannerOrientationAgent::Subscribe() {
  // The listener holds the raw slot: it is removed before the slot goes.
  orientation_listener_ = engine::Action::Keyed(this, 0, [this] { OnOrientationChanged(); });
  OrientationMonitor::OnOrientationChanged += orientation_listener_;
}

void AdBannerOrientationAgent::Unsubscribe() {
  if (orientation_listener_) OrientationMonitor::OnOrientationChanged -= orientation_listener_;
  orientation_listener_ = nullptr;
  // The pending delayed call is stopped too, not just the listener.
  if (after_change_) RoutineHandler::Stop(after_change_);
  after_change_ = {};
}

void AdBannerOrientationAgent::Retire() {
  Unsubscribe();
  AdBannerAgent::Retire();
}

bool AdBannerOrientationAgent::IsAdCached() const {
  // An ad loaded in landscape does not count as cached in portrait, but does again once the screen
  // turns back.
  return AdBannerAgent::IsAdCached() && loadedLandscape == OrientationMonitor::IsLandscape();
}

void AdBannerOrientationAgent::OnLoadedOnMainThread() {
  // Has to precede the base step, which reports the load: readers of the status would otherwise
  // compare the ad with the old orientation.
  SetOrientationReady();
  AdBannerAgent::OnLoadedOnMainThread();
}

void AdBannerOrientationAgent::SetOrientationReady() {
  const bool landscape = OrientationMonitor::IsLandscape();
  if (loadedLandscape == landscape) return;
  loadedLandscape = landscape;
  Log(std::string("Ad ready for orientation ") + (landscape ? "Landscape" : "Portrait"));
}

void AdBannerOrientationAgent::OnAdShouldReload() {
  HideAd();
  loadedLandscape = OrientationMonitor::IsLandscape();
  // The queued failure puts the slot in the error state for 2 seconds; after that the check loop
  // makes it Idle and a pass can request it again.
  OnAdFailedToLoad("Orientation changed", kReloadDelaySeconds);
}

void AdBannerOrientationAgent::ChangeOrientation() {
  if (loadedLandscape == OrientationMonitor::IsLandscape() || (!ad_ready && !IsLoading())) {
    loadedLandscape = !loadedLandscape;
  } else {
    OnOrientationChanged();
  }
}

void AdBannerOrientationAgent::OnOrientationChanged() {
  Log("Before orientation changed");
  // Restarting the 1.5 seconds on each turn means that several quick turns lead to one call of
  // OnOrientationAfterChanged.
  if (after_change_) RoutineHandler::Stop(after_change_);
  after_change_ = DelayedCallHandler::DelayedCall(
      [weak = std::weak_ptr<AdAgent>(weak_from_this())] {
        // The weak pointer is typed to the base class, hence the cast. A slot that was destroyed
        // or retired during the delay is left alone.
        const auto self = std::static_pointer_cast<AdBannerOrientationAgent>(weak.lock());
        if (self && !self->retired()) self->OnOrientationAfterChanged();
      },
      kAfterOrientationSeconds, true);
}

void AdBannerOrientationAgent::OnOrientationAfterChanged() { Log("After orientation changed"); }

}  // namespace QEV::ADS::Mediation
