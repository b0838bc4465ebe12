/*
 * Runs the state machine of one mediation slot. The manager's pass calls TryRequestAd, its check
 * loop calls CheckState to end states whose time has run out, and its Show calls CheckValidCache
 * and TryShowAd. Provider reports are queued for a later frame, change the slot's state there and
 * are then handed to the manager, which updates its stack. Slots of one network can share the
 * manager's requesting map, so each path that ends a request has to give its entry back.
 */
#include "ads/mediation/AdAgent.h"

#include <cmath>
#include <stdexcept>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "ads/mediation/AdBaseManager.h"
#include "ads/mediation/MediationManager.h"
#include "ads/mediation/NetworkWrapper.h"
#include "engine/core/Time.h"
#include "engine/platform/Prefs.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/utils/EnumNames.h"

namespace QEV::ADS::Mediation {

using Core::AdStatus;
using Core::LoadingNetMode;

namespace {

float Now() { return engine::Time::time(); }

// In these two modes the slots of one network take turns through the manager's requesting map. A
// slot without an entry shares nothing.
bool SharesRequests(const std::shared_ptr<MediationInfo>& info) {
  return info && (info->load_mode == LoadingNetMode::SingleRequest || info->load_mode == LoadingNetMode::SingleCache);
}

}  // namespace

// Type and interval are copied, so they can still be read once the manager is gone. When a newer
// manager takes the slot over, this runs again and sets the interval afresh, dropping a value
// raised by a slow response.
void AdAgent::SetManager(const std::shared_ptr<Core::AdBaseManager>& manager, int slot_index) {
  manager_ = manager;
  index = slot_index;
  if (manager) {
    type_ = manager->type;
    request_interval = manager->GetRequestInterval();
  }
}

AdType AdAgent::GetAdType() const { return type_; }

std::string AdAgent::GetIdentifier() const { return info_ ? info_->identifier() : std::string(); }

std::string AdAgent::GetNetwork() const { return info_ ? info_->network() : std::string(); }

std::string AdAgent::GetMediationInfo() const { return info_ ? info_->ToString() : std::string(); }

bool AdAgent::IsReady() const {
  // The cache query is virtual and may throw in provider code; a status reader then gets false and
  // a log line instead of the exception.
  try {
    return IsAdCached();
  } catch (const std::exception& e) {
    AdsManager::LogError(AdsSettings::log_tag() + GetIdentifier() + " " + e.what());
    return false;
  }
}

std::string AdAgent::GetLoadingMode() const {
  if (manager_.expired() || !info_) return "Uncnow";
  return EnumToString(info_->load_mode);
}

void AdAgent::Dispose() { ad_ready = false; }

bool AdAgent::IsVisible() const {
  const auto m = manager_.lock();
  return m && m->IsActive(this);
}

bool AdAgent::IsWaitingOperation() const {
  // These states wait for no time-out. Skiped carries kNever as its stamp, so without this test it
  // would count as waiting and keep the manager's check loop alive.
  if (currStatus == AdStatus::Skiped || currStatus == AdStatus::InitFailed ||
      currStatus == AdStatus::NotSupportedType)
    return false;
  return status_time_stamp >= 0.0f;
}

std::string AdAgent::GetStatusName() const { return EnumToString(currStatus); }

// The field has two meanings: positive is the start time of a request, negative the response time
// stored by a load. A stamp of -3.7 gives 3; while a request runs the result is negative, and
// after a failure it is 0.
int AdAgent::GetLastResponseTime() const { return static_cast<int>(-last_request_time_stamp); }

void AdAgent::Log(const std::string& text) const {
  if (const auto m = manager_.lock()) m->Log(text, index);
}

void AdAgent::Warning(const std::string& text) const {
  if (const auto m = manager_.lock()) m->Warning(text, index);
}

// Needs the slot to be owned by a shared_ptr already, so it cannot be called from a constructor.
void AdAgent::ReportStatus() { AdsManager::ChangeAdStatus(shared_from_this()); }

void AdAgent::ExpireAfter(float delay) { status_time_stamp = Now() + delay; }

// --- Operations of the manager ---

bool AdAgent::TryRequestAd() {
  const auto m = manager_.lock();
  if (!m || retired_) return false;
  if (SharesRequests(info_)) {
    const auto it = m->requesting.find(GetNetwork());
    const auto other = it != m->requesting.end() ? it->second.agent.lock() : nullptr;
    // An entry blocks this slot while the network initialises or while another living slot holds
    // it. An entry whose slot has been destroyed locks to null and is simply overwritten below.
    if (it != m->requesting.end() && (it->second.initialising || (other && other.get() != this))) {
      message = "Another is already processed";
      return false;
    }
  }
  // Disposes of the old ad through the manager before a new one is requested.
  m->BeforeRequest(index);
  ad_ready = false;
  message = RequestAd();
  const bool started = message.empty();
  if (started) {
    last_request_time_stamp = Now();
    currStatus = AdStatus::Loading;
    // Loading gets a quarter of the interval, then Timeout gets a full one. With 25 seconds that
    // is 6.25 + 25 = 31.25 seconds before the slot is Idle again, but already after 6.25 seconds a
    // pass skips it and can turn to other entries.
    ExpireAfter(0.25f * request_interval);
    if (SharesRequests(info_)) m->requesting[GetNetwork()] = {weak_from_this(), false};
  } else {
    Log("Load canceled with error: " + message);
    status_time_stamp = kNoTimeStamp;
    currStatus = AdStatus::Idle;
    // Only removes an entry that this slot left from an earlier request, as the new one is not
    // recorded before a successful start.
    CancelManagerRequestModeIfThis();
  }
  ReportStatus();
  return started;
}

void AdAgent::SetErrorState(float delay) {
  // Pending means that the network still has to supply the agent; an error state here would keep a
  // pass from asking the wrapper again.
  if (currStatus == AdStatus::Pending) return;
  currStatus = AdStatus::Error;
  ExpireAfter(delay < -0.1f ? request_interval : delay);
  ReportStatus();
  last_request_time_stamp = 0.0f;
  CancelManagerRequestModeIfThis();
}

// Returns true when the state changed, which makes the check loop update the stack. A negative
// stamp means that the state has no end.
bool AdAgent::CheckState(float now) {
  if (currStatus == AdStatus::Pending || currStatus == AdStatus::InitFailed) return false;
  if (status_time_stamp < 0.0f || !engine::Time::Reached(now, status_time_stamp)) return false;
  // A late answer is still accepted after this step, since the time-out does not cancel the
  // provider's request.
  if (currStatus == AdStatus::Loading) {
    currStatus = AdStatus::Timeout;
    message = "Request timeout";
    ExpireAfter(request_interval);
  } else {
    CancelManagerRequestModeIfThis();
    message.clear();
    currStatus = AdStatus::Idle;
    status_time_stamp = kNoTimeStamp;
  }
  ReportStatus();
  return true;
}

bool AdAgent::CheckValidCache() {
  if (IsAdReady()) return true;
  // Only queued, so the slot keeps its state during the current call and the manager's Show can go
  // on to the next slot. The back-off is 10 seconds.
  OnAdFailedToLoad("Invalid cache", 10.0f);
  return false;
}

void AdAgent::TryShowAd() {
  // Saved before the show starts, so the identifier is stored even when ShowAd throws.
  engine::Prefs::SetString(std::string(AdsSettings::last_info_prefs) + EnumToString(GetAdType()), GetIdentifier());
  engine::Prefs::Save();
  ShowAd();
}

// Removes the network's entry no matter which slot holds it, unlike the variant below, which
// spares an initialising network and the request of another slot.
void AdAgent::CancelManagerRequestMode() {
  const auto m = manager_.lock();
  if (m && SharesRequests(info_)) m->requesting.erase(GetNetwork());
}

void AdAgent::CancelManagerRequestModeIfThis() {
  const auto m = manager_.lock();
  if (!m || !SharesRequests(info_)) return;
  const auto it = m->requesting.find(GetNetwork());
  if (it != m->requesting.end() && !it->second.initialising && it->second.agent.lock().get() == this)
    m->requesting.erase(it);
}

void AdAgent::Retire() {
  // Must run first: it finds the map through manager_, which is reset below.
  CancelManagerRequestModeIfThis();
  Dispose();
  retired_ = true;
  manager_.reset();
}

void AdAgent::ToggleIgnoreMode() {
  if (currStatus == AdStatus::InitFailed || currStatus == AdStatus::NotSupportedType) return;
  const auto wrapper = Core::MediationManager::FindProvider(GetNetwork());
  if (!wrapper) {
    Log("Network wapper not found for " + GetNetwork());
  } else if (wrapper->state == AdStatus::Timeout || wrapper->state == AdStatus::Error ||
             wrapper->state == AdStatus::InitFailed) {
    Log("Network right now " + EnumToString(wrapper->state));
  } else {
    // Each toggle can be undone: Pending goes to Ignored and back, other states go to Skiped and
    // return as Idle. The two are kept apart because a Pending slot must go through the network
    // wrapper again, while the others already have a usable agent.
    switch (currStatus) {
      case AdStatus::Skiped:
      case AdStatus::Ignored:
        currStatus = currStatus == AdStatus::Skiped ? AdStatus::Idle : AdStatus::Pending;
        message.clear();
        status_time_stamp = kNoTimeStamp;
        break;
      default:
        currStatus = currStatus == AdStatus::Pending ? AdStatus::Ignored : AdStatus::Skiped;
        if (currStatus == AdStatus::Skiped) message = "Ignored";
        status_time_stamp = kNever;
        CancelManagerRequestModeIfThis();
        break;
    }
  }
  ReportStatus();
  if (const auto m = manager_.lock()) m->UpdateStack();
}

// --- Provider reports ---

void AdAgent::QueueOnMainThread(void (AdAgent::*step)()) {
  NextFrameCall::Add([weak = weak_from_this(), step] {
    // The local shared_ptr keeps the slot alive during the step, even if the manager drops its own
    // reference meanwhile.
    if (const auto self = weak.lock(); self && !self->retired_) ((*self).*step)();
  });
}

void AdAgent::OnAdLoaded() { QueueOnMainThread(&AdAgent::OnLoadedOnMainThread); }

void AdAgent::OnLoadedOnMainThread() {
  const auto m = manager_.lock();
  SetCached();
  currStatus = AdStatus::Idle;
  message.clear();
  // Zero means that no request was timed, as when a new agent already had an ad. A response slower
  // than the interval raises it: 32 seconds against 25 makes later loading windows 8 seconds long.
  if (last_request_time_stamp > 0.0f) {
    const float response = Now() - last_request_time_stamp;
    last_request_time_stamp = -response;
    if (response > request_interval) request_interval = response;
  }
  status_time_stamp = kNoTimeStamp;
  // SingleRequest frees the network as soon as the ad is loaded. SingleCache keeps the entry while
  // the ad waits, and ApplyClosed gives it back.
  if (info_ && info_->load_mode == LoadingNetMode::SingleRequest) CancelManagerRequestModeIfThis();
  const auto self = shared_from_this();
  if (m) m->OnLoaded(self);
  ReportStatus();
}

void AdAgent::OnAdFailedToLoad(const std::string& failure, float delay) {
  NextFrameCall::Add([weak = weak_from_this(), failure, delay] {
    if (const auto self = weak.lock(); self && !self->retired_) self->ApplyFailed(failure, delay);
  });
}

void AdAgent::ApplyFailed(const std::string& failure, float delay) {
  message = failure;
  ad_ready = false;
  currStatus = AdStatus::Error;
  last_request_time_stamp = 0.0f;
  // A negative delay means the request interval, a positive one is used as given, and zero makes
  // the slot Idle at once, so the stack update queued by OnFailedToLoad may request it again.
  if (delay < 0.0f) {
    ExpireAfter(request_interval);
  } else if (delay > 0.0f) {
    ExpireAfter(delay);
  } else {
    currStatus = AdStatus::Idle;
    status_time_stamp = kNoTimeStamp;
  }
  ReportStatus();
  CancelManagerRequestModeIfThis();
  if (const auto m = manager_.lock()) m->OnFailedToLoad(shared_from_this());
}

void AdAgent::OnAdShown() { QueueOnMainThread(&AdAgent::ApplyShown); }
void AdAgent::OnAdClicked() { QueueOnMainThread(&AdAgent::ApplyClicked); }
void AdAgent::OnAdCompleted() { QueueOnMainThread(&AdAgent::ApplyCompleted); }
void AdAgent::OnAdClosed() { QueueOnMainThread(&AdAgent::ApplyClosedStart); }

void AdAgent::ApplyShown() {
  if (const auto m = manager_.lock()) m->OnShown(shared_from_this());
}

void AdAgent::ApplyClicked() {
  if (const auto m = manager_.lock()) m->OnClick(shared_from_this());
}

void AdAgent::ApplyCompleted() {
  if (const auto m = manager_.lock()) m->OnCompleted(shared_from_this());
}

void AdAgent::ApplyClosedStart() {
  // Cleared first, so that the default IsAdReady yields false. A provider that overrides it can
  // report that another ad is ready.
  ad_ready = false;
  ad_ready = IsAdReady();
  // The manager hears of the close in a further queued step, after ad_ready has been settled.
  QueueOnMainThread(&AdAgent::ApplyClosed);
}

void AdAgent::ApplyClosed() {
  CancelManagerRequestModeIfThis();
  const auto self = shared_from_this();
  if (const auto m = manager_.lock()) m->OnClosed(self);
  ReportStatus();
}

void AdAgent::OnAdReadyChanged(bool ready, const std::string& failure, float delay) {
  if (ready) {
    OnAdLoaded();
  } else {
    OnAdFailedToLoad(failure, delay);
  }
}

// --- AdAgentInvalid ---

std::shared_ptr<AdAgentInvalid> AdAgentInvalid::Create(const std::shared_ptr<Core::AdBaseManager>& manager,
                                                       int slot_index, AdStatus state, const std::string& text) {
  auto agent = std::make_shared<AdAgentInvalid>();
  agent->SetManager(manager, slot_index);
  agent->currStatus = state;
  agent->message = text;
  // Outside the slot array the agent is returned but not stored. A slot replaced here is not
  // retired, so callers do that first.
  if (manager && slot_index >= 0 && slot_index < static_cast<int>(manager->status.size())) {
    agent->SetInfo(manager->mediationInfos[static_cast<size_t>(slot_index)]);
    manager->status[static_cast<size_t>(slot_index)] = agent;
  }
  return agent;
}

// A pass requests only from Idle and FirstStart slots, and the manager creates these agents in
// neither state.
std::string AdAgentInvalid::RequestAd() { throw std::logic_error("An invalid agent requests no ads"); }

void AdAgentInvalid::ShowAd() { throw std::logic_error("An invalid agent shows no ads"); }

}  // namespace QEV::ADS::Mediation
