#pragma once
// One slot of the in-house mediation: one entry of the order for one ad type,
// backed by a network provider. Holds the slot's state machine, its timing
// (request interval, time-out, back-off) and its response time. Provider code
// derives from it and implements the network calls.
//
// The provider reports (OnAdLoaded, OnAdFailedToLoad, OnAdShown, ...) may come
// from any thread: each only queues its main-thread part, which holds the slot
// weakly and does nothing once the slot is gone or retired. Everything else
// runs on the main thread.
#include <limits>
#include <memory>
#include <string>

#include "ads/core/AdsEnums.h"
#include "ads/core/IAdStatus.h"
#include "ads/core/MediationInfo.h"
#include "engine/core/Delegate.h"
#include "foundation/ads/AdType.h"

namespace QEV::ADS::Core {
class AdBaseManager;
}

namespace QEV::ADS::Mediation {

class AdAgent : public Core::IAdStatus, public std::enable_shared_from_this<AdAgent> {
 public:
  // A state that never expires.
  static constexpr float kNever = std::numeric_limits<float>::max();
  static constexpr float kNoTimeStamp = -1.0f;
  // How long a slot whose show or status update threw stays in the error state.
  static constexpr float kErrorSeconds = 120.0f;

  AdAgent() = default;
  ~AdAgent() override = default;
  AdAgent(const AdAgent&) = delete;
  AdAgent& operator=(const AdAgent&) = delete;

  bool ad_ready = false;
  Core::AdStatus currStatus = Core::AdStatus::Pending;
  std::string message;
  int index = -1;
  float status_time_stamp = kNoTimeStamp;
  float request_interval = 0.0f;
  float last_request_time_stamp = 0.0f;

  // The manager (held weakly), its slot index and its request interval.
  void SetManager(const std::shared_ptr<Core::AdBaseManager>& manager, int slot_index);
  std::shared_ptr<Core::AdBaseManager> manager() const { return manager_.lock(); }
  // The entry this slot serves; set by the manager.
  void SetInfo(std::shared_ptr<MediationInfo> info) { info_ = std::move(info); }
  const std::shared_ptr<MediationInfo>& info() const { return info_; }

  // --- IAdStatus ---
  AdType GetAdType() const override;
  Core::AdStatus status() const override { return currStatus; }
  std::string GetIdentifier() const override;
  std::string GetNetwork() const override;
  std::string GetMediationInfo() const override;
  std::string GetError() const override { return message; }
  bool IsReady() const override;
  void ToggleIgnoreMode() override;
  std::string GetLoadingMode() const override;

  // --- Queries ---
  virtual bool IsAdReady() const { return IsAdCached(); }
  virtual bool IsAdCached() const { return ad_ready; }
  void SetCached() { ad_ready = true; }
  // Drops the loaded ad (the slot stays).
  virtual void Dispose();
  // The slot is its manager's slot on screen.
  bool IsVisible() const;
  bool IsLoading() const { return currStatus == Core::AdStatus::Loading || currStatus == Core::AdStatus::Timeout; }
  bool IsWaitingOperation() const;
  std::string GetStatusName() const;
  // The response time of the last load, in whole seconds.
  int GetLastResponseTime() const;

  // --- Operations of the manager (main thread) ---
  bool TryRequestAd();
  // Error state expiring after `delay` seconds; below -0.1 the request interval.
  void SetErrorState(float delay);
  bool CheckState(float now);
  bool CheckValidCache();
  void TryShowAd();
  void CancelManagerRequestMode();
  void CancelManagerRequestModeIfThis();
  // The slot leaves the mediation for good: its ad is dropped, its manager
  // forgotten, and reports still on their way do nothing.
  virtual void Retire();
  bool retired() const { return retired_; }

  // --- Provider reports (any thread) ---
  void OnAdLoaded();
  void OnAdFailedToLoad(const std::string& failure, float delay);
  void OnAdShown();
  void OnAdClicked();
  void OnAdCompleted();
  void OnAdClosed();
  void OnAdReadyChanged(bool ready, const std::string& failure, float delay);

  void Log(const std::string& text) const;
  void Warning(const std::string& text) const;

 protected:
  // Starts a request; an empty result means started, else it is the error.
  virtual std::string RequestAd() = 0;
  virtual void ShowAd() = 0;
  // The main-thread part of a load; banners add their orientation step.
  virtual void OnLoadedOnMainThread();
  // Queues `step` for the next frame with this slot held weakly.
  void QueueOnMainThread(void (AdAgent::*step)());
  void ReportStatus();

 private:
  void ApplyFailed(const std::string& failure, float delay);
  void ApplyShown();
  void ApplyClicked();
  void ApplyCompleted();
  void ApplyClosedStart();
  void ApplyClosed();
  // The time stamp at which the current state ends, from a delay.
  void ExpireAfter(float delay);

  std::weak_ptr<Core::AdBaseManager> manager_;
  std::shared_ptr<MediationInfo> info_;
  AdType type_ = AdType::None;
  bool retired_ = false;
};

// A placeholder for an entry that cannot be served: fixed state and message.
class AdAgentInvalid final : public AdAgent {
 public:
  // Stores itself in the manager's slot array at `slot_index`.
  static std::shared_ptr<AdAgentInvalid> Create(const std::shared_ptr<Core::AdBaseManager>& manager,
                                                int slot_index, Core::AdStatus state, const std::string& text);
  std::string GetMediationInfo() const override { return "Invalid agent"; }

 protected:
  std::string RequestAd() override;
  void ShowAd() override;
};

}  // namespace QEV::ADS::Mediation
