#pragma once
// The in-house mediation's manager of one ad type: an ordered list of provider
// slots built from the settings' index list for the type. It requests ads
// level by level with a bounded number of parallel requests, times requests
// out, backs off after errors, and shows the first loaded slot in list order.
//
// Every queued or scheduled step holds the manager weakly and does nothing
// once it was retired (replaced by a newer order) or is gone. Main thread only.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/IAdStatus.h"
#include "ads/core/MediationInfo.h"
#include "engine/core/Delegate.h"
#include "engine/routines/Routine.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"
#include "foundation/ads/AdType.h"

namespace QEV::ADS::Mediation {
class AdAgent;
}

namespace QEV::ADS::Core {

class NetworkWrapper;

class AdBaseManager : public std::enable_shared_from_this<AdBaseManager> {
 public:
  using AgentPtr = std::shared_ptr<Mediation::AdAgent>;
  using InfoPtr = std::shared_ptr<Mediation::MediationInfo>;
  using Providers = std::vector<InfoPtr>;

  // A network with a request in progress; `agent` is empty while the network
  // is still initialising.
  struct Request {
    std::weak_ptr<Mediation::AdAgent> agent;
    bool initialising = false;
  };

  // One pass over the entries.
  struct StackInfo {
    bool isWaiting = false;
    bool fromBelow = false;
    bool readyOne = false;
    int inStack = 0;
    int skipped = 0;
    int callStackSize = 0;
    int index = -1;
    int targetLevel = 0;
  };

  explicit AdBaseManager(AdType ad_type) : type(ad_type) {}
  virtual ~AdBaseManager();
  AdBaseManager(const AdBaseManager&) = delete;
  AdBaseManager& operator=(const AdBaseManager&) = delete;

  // Makes a manager of kind T and builds its slots (see Build).
  template <class T, class... Args>
  static std::shared_ptr<T> Create(const std::optional<std::vector<int>>& indexes, const Providers* providers,
                                   const std::shared_ptr<AdBaseManager>& previous, Args&&... args) {
    auto manager = std::make_shared<T>(std::forward<Args>(args)...);
    AdBaseManager& base = *manager;
    base.Build(indexes, providers, previous);
    base.AfterBuild(previous);
    return manager;
  }

  const AdType type;
  std::vector<AgentPtr> status;
  std::vector<InfoPtr> mediationInfos;
  std::map<std::string, Request> requesting;
  uint8_t call_count_in_stack = 2;
  int active_index = -1;
  int update_stack_version = 0;
  int target_level = 0;
  int minimum_level = 0;
  bool enabled = false;

  virtual float GetRequestInterval() const;
  void OnEnable();
  virtual void OnDisable(const std::string& message);
  // Leaves the mediation for a newer manager: its steps become no-ops, and the
  // slots it still holds (those not taken over) are retired, but for a
  // full-screen ad on screen, whose reports it still hears until the ad ends.
  virtual void Retire();
  bool retired() const { return retired_; }
  // A retired manager keeps the network of its ad on screen alive until the
  // ad ends, even when the newer order dropped that network.
  void KeepNetwork(std::shared_ptr<NetworkWrapper> network) { screen_network_ = std::move(network); }

  bool IsReady();
  virtual bool IsReady(int index);
  virtual bool Show(const std::optional<std::string>& network);
  virtual bool Show() { return Show(std::nullopt); }
  virtual bool Hide() { return false; }
  virtual AdPosition GetPosition() const { return AdPosition::Undefined; }
  virtual AdSize GetSize() const { return AdSize(0, 0); }
  virtual void BeforeRequest(int index);
  void SafeDisposeAd(int index);

  // A pass over the entries (see the .cpp); queued or scheduled, never nested.
  void UpdateStack();
  // UpdateStack on the next frame.
  void QueueUpdateStack();
  void StartCheckLoop();
  void TryStopHandlerIntervals();

  // Reports of the slots, on the main thread.
  virtual void OnLoaded(const AgentPtr& agent);
  virtual void OnFailedToLoad(const AgentPtr& agent);
  virtual void OnCompleted(const AgentPtr& agent);
  virtual void OnShown(const AgentPtr& agent);
  // True when the agent was the slot on screen.
  virtual bool OnClosed(const AgentPtr& agent);
  virtual void OnClick(const AgentPtr& agent);

  void Log(const std::string& message, int index = -1) const;
  void Warning(const std::string& message, int index = -1) const;
  void Exception(const std::exception& e, int index = -1) const;
  // The identifier of the entry at `index`, or empty.
  std::string IdentifierAt(int index) const;
  // The slot's index in this manager, or -1.
  int IndexOf(const Mediation::AdAgent* agent) const;
  bool IsActive(const Mediation::AdAgent* agent) const;

 protected:
  virtual void UpdateStatus(StackInfo& pass);
  virtual void AfterBuild(const std::shared_ptr<AdBaseManager>&) {}
  // The ad on screen has ended (closed or failed): a retired manager lets its
  // slot go and leaves.
  void ScreenReleased();
  // The slot at the pass's index puts the slot into error state; logged.
  void SlotFailed(int index, const std::exception& e);
  // "QEV_AdEvent" for this type; the adapter and response when given.
  void SendAdEvent(const std::string& action, const Mediation::AdAgent* agent, bool with_response = false) const;
  void StopCheckLoop();
  bool IsForcePrepareAll() const;
  // The pass's part for an entry that has no working slot yet.
  void UpdateFromWrapper(StackInfo& pass);
  // Counts the slot as waiting, loaded, or skipped.
  void CountRequest(StackInfo& pass, bool started);
  void CountLoaded(StackInfo& pass);
  // An Idle or FirstStart slot: loaded, or asked for an ad.
  void UpdateIdleSlot(StackInfo& pass, const AgentPtr& slot);

 private:
  void Build(const std::optional<std::vector<int>>& indexes, const Providers* providers,
             const std::shared_ptr<AdBaseManager>& previous);
  void RunPass(StackInfo& pass, int version);
  void HandleIntervals();
  void StopReachabilityWait();
  // A step later on the main thread that holds this manager weakly.
  engine::Action Weakly(void (AdBaseManager::*step)());

  engine::RoutineHandle check_intervals_loop;
  engine::RoutineHandle wait_network_reachable;
  bool check_loop_repeating = false;
  bool retired_ = false;
  std::shared_ptr<NetworkWrapper> screen_network_;
};

}  // namespace QEV::ADS::Core
