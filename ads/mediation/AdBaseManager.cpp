/*
 * Keeps the ordered slots of one ad type filled and shows the first one that is ready. UpdateStack
 * is the centre: it walks the entries at or above the target level, builds missing agents through
 * the network wrappers, starts requests and then decides whether to wait, stop or lower the level.
 * Slot reports and the repeating check loop lead back to it. The arrays mediationInfos and status
 * run in parallel, active_index marks the slot on screen, and update_stack_version ends a pass
 * that has been overtaken. Build comes before OnEnable, and Retire ends a manager for good.
 */
#include "ads/mediation/AdBaseManager.h"

#include <algorithm>
#include <stdexcept>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "ads/mediation/AdAgent.h"
#include "ads/mediation/MediationManager.h"
#include "ads/mediation/NetworkWrapper.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/utils/EnumNames.h"
#include "foundation/utils/Utils.h"

namespace QEV::ADS::Core {

using Mediation::AdAgent;
using Mediation::AdAgentInvalid;

namespace {

// Time between two checks for expired slot states.
constexpr float kCheckLoopSeconds = 2.0f;
// Used both for the wait while offline and for the next update after the target level was lowered.
constexpr float kRetrySeconds = 1.0f;

// Retired managers whose full-screen ad is still on screen: they stay alive
// for that ad's own reports. Never destroyed, like the mediation's other
// process-wide state.
std::vector<std::shared_ptr<AdBaseManager>>& Leaving() {
  static auto& leaving = *new std::vector<std::shared_ptr<AdBaseManager>>;
  return leaving;
}

bool Offline() {
  return engine::Application::internetReachability() == engine::Application::NetworkReachability::NotReachable;
}

}  // namespace

AdBaseManager::~AdBaseManager() = default;

// Wraps a step for delayed calls: the action does not keep the manager alive and does nothing
// after Retire. The manager must be owned by a shared_ptr.
engine::Action AdBaseManager::Weakly(void (AdBaseManager::*step)()) {
  return [weak = weak_from_this(), step] {
    if (const auto self = weak.lock(); self && !self->retired_) ((*self).*step)();
  };
}

// --- Building ---

void AdBaseManager::Build(const std::optional<std::vector<int>>& indexes, const Providers* providers,
                          const std::shared_ptr<AdBaseManager>& previous) {
  // Must be called on a fresh manager that a shared_ptr already owns, since entries are appended
  // and slots are given a pointer to it.
  call_count_in_stack = 2;
  requesting.clear();
  active_index = -1;
  target_level = 0;
  minimum_level = 0;
  const auto self = shared_from_this();
  if (indexes && providers) {
    for (const int index : *indexes) {
      // Indexes outside the provider list and empty providers are left out, so positions in status
      // need not match positions in the given order.
      if (index < 0 || index >= static_cast<int>(providers->size())) continue;
      const InfoPtr& info = (*providers)[static_cast<size_t>(index)];
      if (!info) continue;
      try {
        // Both levels start at 0, so entries of level 2 and 5 give a target of 5 and a minimum of
        // 0. The update then works its way down from 5.
        target_level = std::max(target_level, info->lvl());
        minimum_level = std::min(minimum_level, info->lvl());
        const int position = static_cast<int>(status.size());
        AgentPtr slot;
        if (previous) {
          for (size_t j = 0; j < previous->status.size(); ++j) {
            // An equal entry hands its slot over with its loaded ad and its state, so nothing has
            // to be requested again.
            if (!previous->status[j] || !previous->mediationInfos[j]->Equals(info.get())) continue;
            slot = std::move(previous->status[j]);
            previous->status[j].reset();
            // The screen role moves with the slot. Clearing it in the old manager keeps Retire
            // from treating that ad as its own.
            if (previous->active_index == static_cast<int>(j)) {
              active_index = position;
              previous->active_index = -1;
            }
            slot->SetManager(self, position);
            slot->SetInfo(info);
            break;
          }
        }
        // An entry without a slot to take over gets a null one; the first pass that reaches it
        // asks the network wrapper for an agent.
        mediationInfos.push_back(info);
        status.push_back(std::move(slot));
      } catch (const std::exception& e) {
        Exception(e);
      }
    }
  }
  // Comes after the loop, so that only the slots that were not taken over are retired.
  if (previous) previous->Retire();
  Log("Init " + std::to_string(status.size()) + " providers");
}

// Seconds a slot stays in Timeout or in an error without a delay of its own. Loading gets a
// quarter of it: 3.75 seconds at 15, 12.5 at 50.
float AdBaseManager::GetRequestInterval() const {
  switch (AdsSettings::loadingMode()) {
    case LoadingManagerMode::FastestRequests:
      return 15.0f;
    case LoadingManagerMode::FastRequests:
      return 20.0f;
    case LoadingManagerMode::Optimal:
      return 25.0f;
    case LoadingManagerMode::HighePerformance:
      return 30.0f;
    case LoadingManagerMode::HighestPerformance:
      return 50.0f;
  }
  return 25.0f;
}

// --- Switching ---

void AdBaseManager::OnEnable() {
  if (enabled || retired_) return;
  if (mediationInfos.empty()) {
    Log("Unsuccessful attempt to activate since providers list empty.");
    return;
  }
  enabled = true;
  Log("Will enabled");
  QueueUpdateStack();
}

void AdBaseManager::OnDisable(const std::string& message) {
  if (!enabled) return;
  Log("Will disabled. " + message);
  // The ads are dropped but the slots stay in place with their states, so OnEnable can go on with
  // them.
  for (size_t i = 0; i < status.size(); ++i) SafeDisposeAd(static_cast<int>(i));
  // Makes a pass that is still running stop at its next entry.
  update_stack_version = (update_stack_version + 1) % 1000;
  StopCheckLoop();
  StopReachabilityWait();
  enabled = false;
}

void AdBaseManager::Retire() {
  if (retired_) return;
  // Set first: from here on the steps wrapped by Weakly do nothing, and a second call returns at
  // once.
  retired_ = true;
  enabled = false;
  update_stack_version = (update_stack_version + 1) % 1000;
  StopCheckLoop();
  StopReachabilityWait();
  // A full-screen ad on screen that the newer order did not take over still
  // ends by its own reports: the child watches it to its end.
  const bool keepOnScreen = type != AdType::Small && active_index >= 0 &&
                            active_index < static_cast<int>(status.size()) && status[static_cast<size_t>(active_index)];
  for (size_t i = 0; i < status.size(); ++i) {
    // The slot on screen is not retired, because a retired slot ignores its reports and the close
    // would never arrive.
    if (keepOnScreen && static_cast<int>(i) == active_index) continue;
    if (status[i]) status[i]->Retire();
    status[i].reset();
  }
  requesting.clear();
  if (keepOnScreen) {
    // This list holds the strong reference that keeps the manager alive until ScreenReleased.
    Leaving().push_back(shared_from_this());
  } else {
    active_index = -1;
  }
}

void AdBaseManager::ScreenReleased() {
  // A manager still in use keeps its slots; the clean-up is only for one that waited in the
  // Leaving list.
  if (!retired_) return;
  for (auto& slot : status) {
    if (slot) slot->Retire();
    slot.reset();
  }
  active_index = -1;
  screen_network_.reset();
  // The caller's report holds this manager until it returns.
  std::erase_if(Leaving(), [this](const std::shared_ptr<AdBaseManager>& m) { return m.get() == this; });
}

// --- Queries ---

bool AdBaseManager::IsReady() {
  if (!enabled) {
    Log("You try get load state " + EnumToString(type) + " but manager is disabled!");
    return false;
  }
  for (size_t i = 0; i < status.size(); ++i)
    if (IsReady(static_cast<int>(i))) return true;
  return false;
}

bool AdBaseManager::IsReady(int index) {
  if (index < 0 || index >= static_cast<int>(status.size())) return false;
  const auto& slot = status[static_cast<size_t>(index)];
  try {
    // A new agent in FirstStart is not ready yet, even with an ad at hand: its queued load report
    // has to make it Idle first.
    return slot && slot->currStatus == AdStatus::Idle && slot->IsAdReady();
  } catch (const std::exception& e) {
    Exception(e, index);
    return false;
  }
}

// An index out of range gives an empty string, which lets Log and Warning take -1 for messages
// without a slot.
std::string AdBaseManager::IdentifierAt(int index) const {
  if (index < 0 || index >= static_cast<int>(mediationInfos.size())) return {};
  return mediationInfos[static_cast<size_t>(index)]->identifier();
}

int AdBaseManager::IndexOf(const AdAgent* agent) const {
  // A null agent gives -1, although empty slots hold null as well.
  for (size_t i = 0; i < status.size(); ++i)
    if (agent && status[i].get() == agent) return static_cast<int>(i);
  return -1;
}

bool AdBaseManager::IsActive(const AdAgent* agent) const {
  return agent && active_index >= 0 && active_index < static_cast<int>(status.size()) &&
         status[static_cast<size_t>(active_index)].get() == agent;
}

bool AdBaseManager::IsForcePrepareAll() const { return AdsSettings::forcePrepareAllNetworksMode(); }

// --- Logging and events ---

void AdBaseManager::Log(const std::string& message, int index) const {
  const std::string id = IdentifierAt(index);
  AdsManager::Log(EnumToString(type) + "\t" + (id.empty() ? std::string() : "[" + id + "] ") + message);
}

void AdBaseManager::Warning(const std::string& message, int index) const {
  const std::string id = IdentifierAt(index);
  AdsManager::LogWarning(EnumToString(type) + "\t" + (id.empty() ? std::string() : "[" + id + "] ") + message);
}

void AdBaseManager::Exception(const std::exception& e, int index) const {
  Utils::LogException(e, AdsSettings::log_tag() + EnumToString(type) + " [" + IdentifierAt(index) + "]");
}

void AdBaseManager::SendAdEvent(const std::string& action, const AdAgent* agent, bool with_response) const {
  AnalyticsFields fields{{"ad", EnumToString(type)}, {"action", action}};
  if (agent) fields.Set("adapter", agent->GetIdentifier());
  if (agent && with_response) {
    // The response time is sent only if the remote value exists and is not zero.
    const auto remote = AdsSettings::Remote::Get("analytics_response_info");
    if (remote && *remote != 0.0) fields.Set("response", agent->GetLastResponseTime());
  }
  AnalyticsManager::Log("QEV_AdEvent", fields);
}

// The index must be valid, as it is not checked here. An empty slot only gets the log entry; a
// filled one stays in the error state for 120 seconds.
void AdBaseManager::SlotFailed(int index, const std::exception& e) {
  Exception(e, index);
  const auto& slot = status[static_cast<size_t>(index)];
  if (!slot) return;
  slot->message = e.what();
  slot->SetErrorState(AdAgent::kErrorSeconds);
}

// --- Showing ---

bool AdBaseManager::Show(const std::optional<std::string>& network) {
  if (!enabled) {
    Log("You try show " + EnumToString(type) + " but manager is disabled!");
    return false;
  }
  if (Offline() && !MediationManager::IsAllowedAdNoNetwork()) {
    Log("Show Failed. Network not reachable");
    return false;
  }
  for (size_t i = 0; i < status.size(); ++i) {
    // A copy of the pointer, so the slot outlives any change that the show makes to the array.
    const AgentPtr slot = status[i];
    if (!slot || (network && slot->GetNetwork() != *network)) continue;
    // CheckValidCache does more than test: for an Idle slot without an ad it queues a failure,
    // which leads to a new request later.
    if (slot->currStatus != AdStatus::Idle || !slot->CheckValidCache()) continue;
    const int index = static_cast<int>(i);
    Log("Try Show. Response seconds: " + std::to_string(slot->GetLastResponseTime()), index);
    SendAdEvent("TryShow", slot.get(), true);
    // Set before the call, so that IsActive already holds for the slot while ShowAd runs; the
    // catch block takes it back.
    active_index = index;
    try {
      slot->TryShowAd();
      return true;
    } catch (const std::exception& e) {
      Exception(e, index);
      active_index = -1;
      // A slot that throws loses its ad and rests for 120 seconds, while the loop goes on to the
      // next slot.
      slot->Dispose();
      slot->message = std::string("Show failed:") + e.what();
      slot->SetErrorState(AdAgent::kErrorSeconds);
      // The error state ends only through HandleIntervals, so the loop has to be running.
      StartCheckLoop();
    }
  }
  active_index = -1;
  Log("Show " + network.value_or("") + " Failed. No Fill");
  if (network) SendAdEvent("ShowFailed", nullptr);
  return false;
}

// Called by a slot just before it requests, so the old ad is released first.
void AdBaseManager::BeforeRequest(int index) {
  SafeDisposeAd(index);
  Log("Request", index);
}

void AdBaseManager::SafeDisposeAd(int index) {
  if (index < 0 || index >= static_cast<int>(status.size())) return;
  const auto& slot = status[static_cast<size_t>(index)];
  if (!slot) return;
  Log("Dispose", index);
  // Exceptions from provider code stop here; otherwise one failing slot would keep OnDisable from
  // reaching the rest.
  try {
    slot->Dispose();
  } catch (const std::exception& e) {
    Exception(e, index);
  }
}

// --- The stack update ---

void AdBaseManager::QueueUpdateStack() { NextFrameCall::Add(Weakly(&AdBaseManager::UpdateStack)); }

void AdBaseManager::StopReachabilityWait() {
  if (wait_network_reachable) RoutineHandler::Stop(wait_network_reachable);
  wait_network_reachable = {};
}

void AdBaseManager::UpdateStack() {
  // A disabled or replaced manager asks for nothing.
  if (retired_ || !enabled || mediationInfos.empty()) return;
  // Full-screen types load nothing while their ad is on screen; OnClosed clears active_index and
  // queues the next update. Small banners go on, since a banner may stay on screen for long.
  if (type != AdType::Small && active_index >= 0) {
    Log("Update stack are skipped. Already shown right now.");
    return;
  }
  // Any earlier wait is dropped, so a direct call while offline does not leave two timers running.
  StopReachabilityWait();
  if (Offline()) {
    // Checks again after 1 second, and so on until the network is reachable or the manager is
    // disabled.
    wait_network_reachable = DelayedCallHandler::DelayedCall(Weakly(&AdBaseManager::UpdateStack), kRetrySeconds);
    return;
  }
  // The number identifies this update. A nested update, OnDisable or Retire changes it, and the
  // comparisons below then end this one.
  update_stack_version = (update_stack_version + 1) % 1000;
  const int version = update_stack_version;
  const LoadingManagerMode mode = AdsSettings::loadingMode();
  const bool high_performance =
      mode == LoadingManagerMode::HighePerformance || mode == LoadingManagerMode::HighestPerformance;
  // How many requests may run side by side: one when levels differ, in the high-performance modes
  // and in the pass from below, otherwise call_count_in_stack, which Build sets to 2.
  auto call_stack_size = [&](bool from_below) {
    return (from_below || minimum_level < target_level || high_performance) ? 1 : int{call_count_in_stack};
  };

  StackInfo pass;
  pass.targetLevel = target_level;
  pass.callStackSize = call_stack_size(false);
  RunPass(pass, version);
  if (version != update_stack_version) return;

  const bool fast = mode == LoadingManagerMode::FastestRequests || mode == LoadingManagerMode::FastRequests;
  // The fast modes add a second pass from the end of the order when all levels are open and
  // nothing is ready. A low entry may then be loading while the top ones are still being tried.
  if (target_level == minimum_level && fast && !IsReady()) {
    StackInfo below;
    below.fromBelow = true;
    below.targetLevel = target_level;
    below.callStackSize = call_stack_size(true);
    RunPass(below, version);
    if (version != update_stack_version) return;
    pass = below;
  }

  // Skipped entries cannot fill the stack, so they lower the limit. With three entries, all
  // skipped, and a size of 1 it is min(1, 0) = 0, which means that this level has nothing left to
  // wait for.
  const int limit = std::min(pass.callStackSize, static_cast<int>(status.size()) - pass.skipped);
  Log("Update Stack status. Is filled: " + std::to_string(pass.inStack) + "/" + std::to_string(limit));
  // Stay at this level if it is the lowest, or if nothing is ready and the allowed requests are
  // all running. Take levels 3, 1 and 0 with target 3: while the first loads, the stack holds 1 of
  // 1 and the update waits. Once it has failed, the limit is 0 and the target drops to 2, then a
  // second later to 1, where the next entry is requested.
  if (minimum_level >= target_level || (!pass.readyOne && limit >= 1 && pass.inStack >= limit)) {
    if (IsForcePrepareAll() || pass.isWaiting || pass.inStack < pass.callStackSize) {
      StartCheckLoop();
    } else {
      TryStopHandlerIntervals();
    }
    return;
  }
  --target_level;
  // The repeating loop and the single delayed update share one handle, so the first must be
  // stopped before the second is stored.
  StopCheckLoop();
  Log("After Update: Target level has been reduced to " + std::to_string(target_level));
  check_intervals_loop = DelayedCallHandler::DelayedCall(Weakly(&AdBaseManager::UpdateStack), kRetrySeconds);
  // Tells StartCheckLoop that the handle holds a single call, which it may replace by the
  // repeating loop.
  check_loop_repeating = false;
}

void AdBaseManager::RunPass(StackInfo& pass, int version) {
  const int count = static_cast<int>(status.size());
  for (int k = 0; k < count; ++k) {
    // Checked before each entry, since provider code called for the previous one may have
    // disabled, updated or retired this manager.
    if (pass.inStack >= pass.callStackSize || version != update_stack_version || retired_) break;
    // From below, three entries are visited as 2, 1, 0.
    pass.index = pass.fromBelow ? count - 1 - k : k;
    if (mediationInfos[static_cast<size_t>(pass.index)]->lvl() < pass.targetLevel) {
      ++pass.skipped;
      continue;
    }
    const AgentPtr& slot = status[static_cast<size_t>(pass.index)];
    // Pending, like an empty slot, means that there is no usable agent yet, so the network wrapper
    // is asked.
    if (slot && slot->currStatus != AdStatus::Pending) {
      UpdateStatus(pass);
    } else {
      UpdateFromWrapper(pass);
    }
  }
}

// A refused or failed request counts as skipped, which lets the pass try the next entry.
void AdBaseManager::CountRequest(StackInfo& pass, bool started) {
  if (started) {
    pass.isWaiting = true;
    ++pass.inStack;
  } else {
    ++pass.skipped;
  }
}

void AdBaseManager::CountLoaded(StackInfo& pass) {
  pass.readyOne = true;
  // Filling the stack ends the pass, as one loaded ad is enough. When all networks are to be
  // prepared the count is left alone, so the pass goes on to the rest.
  if (!IsForcePrepareAll()) pass.inStack = pass.callStackSize;
}

void AdBaseManager::UpdateIdleSlot(StackInfo& pass, const AgentPtr& slot) {
  if (slot->IsAdReady()) {
    // The agent came with an ad already loaded. The queued report makes it Idle, the only state in
    // which Show accepts it.
    if (slot->currStatus == AdStatus::FirstStart) slot->OnAdLoaded();
    CountLoaded(pass);
  } else {
    CountRequest(pass, slot->TryRequestAd());
  }
}

void AdBaseManager::UpdateStatus(StackInfo& pass) {
  const AgentPtr slot = status[static_cast<size_t>(pass.index)];
  try {
    switch (slot->currStatus) {
      case AdStatus::Loading:
        pass.isWaiting = true;
        ++pass.inStack;
        break;
      case AdStatus::Cached:
        CountLoaded(pass);
        break;
      case AdStatus::Idle:
      case AdStatus::FirstStart:
        UpdateIdleSlot(pass, slot);
        break;
      // Errors, time-outs and ignored slots are passed over until their state changes.
      default:
        ++pass.skipped;
        break;
    }
  } catch (const std::exception& e) {
    SlotFailed(pass.index, e);
    ++pass.skipped;
  }
}

void AdBaseManager::UpdateFromWrapper(StackInfo& pass) {
  const int i = pass.index;
  const InfoPtr info = mediationInfos[static_cast<size_t>(i)];
  const auto self = shared_from_this();
  AgentPtr& slot = status[static_cast<size_t>(i)];
  // The blacklist holds per entry: a blocked entry never starts its network.
  if (info->IsBlocked()) {
    // Retired before Create overwrites the slot, so late reports of the old agent do nothing.
    if (slot) slot->Retire();
    AdAgentInvalid::Create(self, i, AdStatus::InitFailed, "in black list Remote Setting");
    return;
  }
  const auto wrapper = MediationManager::FindProvider(info->network());
  if (!wrapper) {
    ++pass.skipped;
    return;
  }
  switch (wrapper->state) {
    case AdStatus::Idle: {
      try {
        AgentPtr agent;
        switch (type) {
          case AdType::Small:
            agent = wrapper->provider->InitBanner(*info);
            break;
          case AdType::Interstitial:
            agent = wrapper->provider->InitInterstitial(*info);
            break;
          case AdType::Rewarded:
            agent = wrapper->provider->InitRewarded(*info);
            break;
          default:
            throw std::runtime_error("Not supported type " + EnumToString(type));
        }
        if (!agent) throw std::runtime_error("");
        // The old slot is given up only once the provider has delivered a new agent.
        if (slot) slot->Retire();
        agent->currStatus = AdStatus::FirstStart;
        agent->message.clear();
        agent->SetInfo(info);
        agent->SetManager(self, i);
        // Stored before UpdateStatus, which reads the slot from the array and can request its ad
        // in this same pass.
        slot = agent;
        UpdateStatus(pass);
      } catch (const std::exception& e) {
        if (slot) slot->Retire();
        // NotSupportedType is not Pending, so later passes skip the entry and do not try to build
        // an agent again.
        AdAgentInvalid::Create(self, i, AdStatus::NotSupportedType, e.what());
        Log(info->identifier() + " Set listener failed. " + e.what());
        ++pass.skipped;
      }
      break;
    }
    case AdStatus::Loading:
    case AdStatus::Pending:
      // The subscription comes before Init, so the manager is already known to the wrapper when
      // initialisation starts.
      wrapper->SubscribeOnInit(self);
      // Marks the network as busy, so its slots that share requests are refused in TryRequestAd.
      requesting[info->network()] = Request{{}, true};
      pass.isWaiting = true;
      // A network that is starting takes a place in the stack like a running request.
      ++pass.inStack;
      if (wrapper->state == AdStatus::Pending) wrapper->Init();
      break;
    case AdStatus::Timeout:
    case AdStatus::InitFailed:
      if (slot) {
        slot->message = wrapper->error_message;
      } else {
        // The placeholder carries the network's error text but stays Pending, so each later pass
        // asks the wrapper again and notices a recovery.
        AdAgentInvalid::Create(self, i, AdStatus::Pending, wrapper->error_message);
      }
      ++pass.skipped;
      break;
    default:
      ++pass.skipped;
      break;
  }
}

// --- The check loop ---

void AdBaseManager::StartCheckLoop() {
  // A loop that already repeats is kept; a single delayed update under the same handle is
  // replaced.
  if (retired_ || (check_intervals_loop && check_loop_repeating)) return;
  StopCheckLoop();
  check_intervals_loop = DelayedCallHandler::InvokeRepeating(Weakly(&AdBaseManager::HandleIntervals),
                                                             kCheckLoopSeconds, true, true);
  check_loop_repeating = true;
}

void AdBaseManager::StopCheckLoop() {
  if (check_intervals_loop) RoutineHandler::Stop(check_intervals_loop);
  check_intervals_loop = {};
  check_loop_repeating = false;
}

void AdBaseManager::TryStopHandlerIntervals() {
  if (IsForcePrepareAll()) return;
  // One slot with a running time stamp is enough to keep the loop, because only the loop can end
  // its state.
  for (const auto& slot : status)
    if (slot && slot->IsWaitingOperation()) return;
  StopCheckLoop();
}

void AdBaseManager::HandleIntervals() {
  const float now = engine::Time::time();
  bool any = false;
  bool changed = false;
  // The slots may change while they are checked.
  const auto slots = status;
  for (const auto& slot : slots) {
    if (!slot || !slot->IsWaitingOperation()) continue;
    any = true;
    if (slot->CheckState(now)) changed = true;
  }
  const bool prepare_all = IsForcePrepareAll();
  // Stopped before the update below, which may start the loop again if it finds something to wait
  // for.
  if (!any && !prepare_all) StopCheckLoop();
  // Expired states free slots for new requests. When all networks are to be prepared, the stack is
  // updated on every tick even without a change.
  if (changed || prepare_all) UpdateStack();
}

// --- Reports of the slots ---

void AdBaseManager::OnLoaded(const AgentPtr& agent) {
  const int index = IndexOf(agent.get());
  Log("Loaded. Response seconds: " + std::to_string(agent->GetLastResponseTime()), index);
  if (minimum_level < target_level && agent->info()) {
    // Entries below the loaded one come next: a load at level 3 with target 3 gives min(3, 2) = 2.
    // The min keeps a late load of a high entry from raising the target again.
    target_level = std::min(target_level, agent->info()->lvl() - 1);
    Log("After loaded: Target level has been reduced to " + std::to_string(target_level));
    QueueUpdateStack();
  }
}

void AdBaseManager::OnFailedToLoad(const AgentPtr& agent) {
  Log("Failed to Load: " + agent->GetError(), IndexOf(agent.get()));
  // Queued rather than called, so the update runs after the slot has finished its own failure
  // handling.
  QueueUpdateStack();
}

void AdBaseManager::OnShown(const AgentPtr& agent) {
  // Reports of a slot that is not on screen are dropped, so they send no event.
  if (!IsActive(agent.get())) return;
  Log("Shown", active_index);
  SendAdEvent("Shown", agent.get());
}

void AdBaseManager::OnClick(const AgentPtr& agent) {
  if (!IsActive(agent.get())) return;
  Log("Click", active_index);
  SendAdEvent("Click", agent.get());
}

void AdBaseManager::OnCompleted(const AgentPtr& agent) {
  if (!IsActive(agent.get())) return;
  Log("Completed", active_index);
  SendAdEvent("Reward", agent.get());
}

bool AdBaseManager::OnClosed(const AgentPtr& agent) {
  const bool on_screen = IsActive(agent.get());
  if (on_screen) {
    Log("Closed", active_index);
    SendAdEvent("Closed", agent.get());
    // Cleared before the update is queued, which would otherwise be skipped for full-screen types.
    active_index = -1;
  }
  // Runs for a slot that was not on screen too, since its closed ad may need a replacement. The
  // result tells the caller whether it was the active one.
  QueueUpdateStack();
  return on_screen;
}

}  // namespace QEV::ADS::Core
