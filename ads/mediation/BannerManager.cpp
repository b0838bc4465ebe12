/*
 * Puts one small banner on screen and swaps it when a better one loads or the wanted position or
 * size changes. Load reports lead through DelayedUpdateVisible to UpdateVisible, which takes the
 * first usable slot in list order, while UpdateStatus asks again for ads that no longer match. The
 * two share active_index, visible, target_network and the time of the last show. At most one
 * delayed update is pending, and its handle doubles as the flag for that. Retire must run before a
 * newer manager is built from this one if a pending update is to carry over.
 */
#include "ads/mediation/BannerManager.h"

#include <exception>

#include "ads/core/AdsManager.h"
#include "ads/core/BaseBannerLifecycle.h"
#include "ads/mediation/AdBannerAgent.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/utils/EnumNames.h"

namespace QEV::ADS::Core {

using Mediation::AdAgent;
using Mediation::AdBannerAgent;

namespace {

// On devices the adaptive size is asked for as the standard one.
AdSize ForDevice(AdSize size) {
  if (!engine::Application::isEditor() && size == AdSize::Adaptive_banner) return AdSize::Standard_banner_320x50;
  return size;
}

std::shared_ptr<AdBannerAgent> AsBanner(const AdBaseManager::AgentPtr& agent) {
  return std::dynamic_pointer_cast<AdBannerAgent>(agent);
}

}  // namespace

BannerManager::~BannerManager() { Unsubscribe(); }

// Runs after Build, so status is already filled. The wanted state comes from the previous manager
// if there is one, else from the game's banner lifecycle, else from fixed defaults. The copied
// timestamp lets the 5 seconds go on counting across the change of managers.
void BannerManager::AfterBuild(const std::shared_ptr<AdBaseManager>& previous_base) {
  const auto previous = std::dynamic_pointer_cast<BannerManager>(previous_base);
  if (previous) {
    position = previous->position;
    size = previous->size;
    visible = previous->visible;
    last_shown_timestamp = previous->last_shown_timestamp;
    target_network = previous->target_network;
  } else if (ISmallBannerAdLifecycle* lifecycle = AdsManager::smallBannerLifecycle()) {
    position = lifecycle->position();
    size = ForDevice(lifecycle->GetSize());
    const auto* base = dynamic_cast<const BaseBannerLifecycle*>(lifecycle);
    visible = base ? base->ShouldVisible() : lifecycle->IsVisible();
  } else {
    position = AdPosition::Bottom_Centered;
    size = AdSize::Standard_banner_320x50;
  }
  // The callback holds the manager weakly, so the subscription does not keep it alive.
  // weak_from_this works here because Create has already put the manager into a shared_ptr; in the
  // constructor it would be empty.
  refresh_listener_ = engine::Delegate<void(AdPosition, AdSize)>::Keyed(
      this, 0, [weak = std::weak_ptr<AdBaseManager>(weak_from_this())](AdPosition pos, AdSize new_size) {
        const auto self = std::static_pointer_cast<BannerManager>(weak.lock());
        if (self && !self->retired()) self->RefreshBannerAd(pos, new_size);
      });
  AdsInterop::OnRefreshBannerAd += refresh_listener_;
  // had_delayed_update_ is set only in Retire, so a pending update is taken over only from a
  // manager already retired. The remaining wait is worked out afresh from the copied timestamp.
  if (previous && previous->had_delayed_update_ && !status.empty()) DelayedUpdateVisible();
}

void BannerManager::Unsubscribe() {
  if (refresh_listener_) AdsInterop::OnRefreshBannerAd -= refresh_listener_;
  refresh_listener_ = nullptr;
}

void BannerManager::Retire() {
  if (retired()) return;
  // Must be read before StopDelayedUpdate, which clears the handle that HasDelayedUpdate tests.
  had_delayed_update_ = HasDelayedUpdate();
  StopDelayedUpdate();
  Unsubscribe();
  // A banner on screen that the newer order does not take over leaves the screen.
  if (active_index >= 0 && active_index < static_cast<int>(status.size())) {
    if (const auto slot = AsBanner(status[static_cast<size_t>(active_index)])) {
      try {
        slot->HideAd();
      } catch (const std::exception& e) {
        Exception(e, active_index);
      }
    }
  }
  AdBaseManager::Retire();
}

bool BannerManager::IsReady(int index) {
  if (!AdBaseManager::IsReady(index)) return false;
  const auto slot = AsBanner(status[static_cast<size_t>(index)]);
  return slot && slot->Matches();
}

void BannerManager::BeforeRequest(int index) {
  Log("Request Position(" + EnumToString(position) + ") Size" + size.ToString(), index);
}

// Updates at once, without waiting for the 5 seconds, and returns whether a slot is on screen
// afterwards.
bool BannerManager::Show(const std::optional<std::string>& network) {
  visible = true;
  target_network = network;
  UpdateVisible();
  return active_index >= 0;
}

// Returns true even if nothing is loaded yet: visible stays set, and OnLoaded brings the banner up
// later. When the banner is already wanted, only the network restriction is dropped.
bool BannerManager::Show() {
  target_network.reset();
  if (!visible) {
    visible = true;
    DelayedUpdateVisible();
  }
  return true;
}

bool BannerManager::Hide() {
  if (visible) {
    visible = false;
    UpdateVisible();
  }
  return true;
}

void BannerManager::StopDelayedUpdate() {
  if (update_visible_delayed) RoutineHandler::Stop(update_visible_delayed);
  update_visible_delayed = {};
}

void BannerManager::CancelDelayedUpdateVisible() {
  StopDelayedUpdate();
  last_shown_timestamp = 0.0f;
}

void BannerManager::DelayedUpdateVisible() {
  if (update_visible_delayed || retired()) return;
  // With a banner shown at 100 s and a call at 102 s, since is 2 and the update runs 3 seconds
  // later. A timestamp of 0 means there is nothing to wait for.
  const float since = engine::Time::time() - last_shown_timestamp;
  if (last_shown_timestamp <= 0.0f || engine::Time::Reached(since, kMinimumVisibleSeconds)) {
    UpdateVisible();
    return;
  }
  update_visible_delayed = DelayedCallHandler::DelayedCall(
      [weak = std::weak_ptr<AdBaseManager>(weak_from_this())] {
        const auto self = std::static_pointer_cast<BannerManager>(weak.lock());
        if (!self || self->retired()) return;
        // Cleared first, because UpdateVisible calls StopDelayedUpdate, which would otherwise stop
        // the very routine that is running.
        self->update_visible_delayed = {};
        self->UpdateVisible();
      },
      kMinimumVisibleSeconds - since, true);
}

// Chooses first and shows last, so the old slot is hidden before the new one appears. With slot 2
// on screen and slot 0 now usable, the loop picks 0, hides 2, and then 0 is shown. A slot that
// throws while being checked or hidden goes into error state and the loop carries on.
void BannerManager::UpdateVisible() {
  StopDelayedUpdate();
  const int before = active_index;
  active_index = -1;
  int chosen = -1;
  for (size_t i = 0; i < status.size(); ++i) {
    const auto slot = AsBanner(status[i]);
    if (!slot) continue;
    const int index = static_cast<int>(i);
    try {
      const bool candidate = chosen < 0 && visible && slot->currStatus == AdStatus::Idle &&
                             (!target_network || slot->GetNetwork() == *target_network) && slot->Matches() &&
                             slot->CheckValidCache();
      if (candidate) {
        chosen = index;
      } else if (index == before) {
        Log("Hidden", index);
        slot->HideAd();
      }
    } catch (const std::exception& e) {
      Exception(e, index);
      slot->message = std::string("Show failed:") + e.what();
      slot->SetErrorState(AdAgent::kErrorSeconds);
      if (chosen == index) chosen = -1;
    }
  }
  if (chosen >= 0) {
    const auto slot = AsBanner(status[static_cast<size_t>(chosen)]);
    active_index = chosen;
    // The slot stays as it is: it is not shown again and its 5 seconds do not restart.
    if (chosen == before) {
      Log("Shown", chosen);
      return;
    }
    try {
      slot->TryShowAd();
      // Only a different slot going on screen starts its 5 seconds.
      last_shown_timestamp = engine::Time::time();
      Log("Shown", chosen);
      return;
    } catch (const std::exception& e) {
      Exception(e, chosen);
      // Reset before the nested call, so that call does not treat the failed slot as the one on
      // screen. The error state takes the slot out of the choice, and the next usable one gets its
      // turn.
      active_index = -1;
      slot->Dispose();
      slot->message = std::string("Show failed:") + e.what();
      slot->SetErrorState(AdAgent::kErrorSeconds);
      StartCheckLoop();
      UpdateVisible();
      return;
    }
  }
  if (visible) {
    Log("Show " + target_network.value_or("") + " Failed. No Fill");
  } else if (before < 0) {
    Log("Hidden");
  }
}

// A slot that matches the wanted position and size is counted by its state. One that does not
// match is asked for a new ad even when it is Idle or Cached, as its banner cannot be used.
void BannerManager::UpdateStatus(StackInfo& pass) {
  const auto slot = AsBanner(status[static_cast<size_t>(pass.index)]);
  if (!slot) {
    ++pass.skipped;
    return;
  }
  try {
    const AdStatus state = slot->currStatus;
    if (slot->Matches()) {
      switch (state) {
        case AdStatus::Idle:
        case AdStatus::FirstStart:
          UpdateIdleSlot(pass, slot);
          break;
        case AdStatus::Loading:
          pass.isWaiting = true;
          ++pass.inStack;
          break;
        case AdStatus::Timeout:
          pass.isWaiting = true;
          ++pass.skipped;
          break;
        case AdStatus::Cached:
          CountLoaded(pass);
          break;
        default:
          ++pass.skipped;
          break;
      }
      return;
    }
    switch (state) {
      case AdStatus::Idle:
      case AdStatus::Loading:
      case AdStatus::Timeout:
      case AdStatus::FirstStart:
      case AdStatus::Cached:
        CountRequest(pass, slot->TryRequestAd());
        break;
      default:
        ++pass.skipped;
        break;
    }
  } catch (const std::exception& e) {
    SlotFailed(pass.index, e);
    ++pass.skipped;
  }
}

void BannerManager::OnLoaded(const AgentPtr& agent) {
  AdBaseManager::OnLoaded(agent);
  const int index = IndexOf(agent.get());
  // A lower index ranks higher: with slot 2 on screen, a load in slot 0 triggers an update and one
  // in slot 3 does not.
  if (visible && (active_index < 0 || (index >= 0 && index < active_index))) DelayedUpdateVisible();
}

void BannerManager::OnFailedToLoad(const AgentPtr& agent) {
  const bool on_screen = IsActive(agent.get());
  AdBaseManager::OnFailedToLoad(agent);
  if (on_screen) UpdateVisible();
}

void BannerManager::RefreshBannerAd(AdPosition pos, AdSize new_size) {
  bool changed = false;
  if (pos != AdPosition::Undefined && pos != position) {
    position = pos;
    changed = true;
  }
  // Converted before the comparison, so on a device an adaptive request equals a stored standard
  // size and causes no reload. An Undefined position or a 0x0 size keeps the current value.
  new_size = ForDevice(new_size);
  if (new_size != AdSize(0, 0) && new_size != size) {
    size = new_size;
    changed = true;
  }
  if (!changed) return;
  if (active_index >= 0 && active_index < static_cast<int>(status.size())) {
    try {
      if (const auto slot = AsBanner(status[static_cast<size_t>(active_index)])) slot->HideAd();
    } catch (const std::exception& e) {
      Exception(e, active_index);
    }
  }
  active_index = -1;
  // Also zeroes the timestamp, so the first banner loaded for the new place or size appears
  // without the 5 second wait.
  CancelDelayedUpdateVisible();
  UpdateStack();
}

}  // namespace QEV::ADS::Core
