#pragma once
// One provider object per ad network, with the state of its initialisation
// and the managers to wake when it ends. A failed wrapper has no provider.
//
// The provider's reports reach the wrapper through a listener that holds it
// weakly: from any thread, acted on at the next frame, and dropped once the
// wrapper is gone. Main thread otherwise.
#include <memory>
#include <string>
#include <vector>

#include "ads/core/AdsEnums.h"
#include "ads/core/MediationInfo.h"
#include "ads/mediation/AdProvider.h"
#include "engine/routines/Routine.h"

namespace QEV::ADS::Core {

class AdBaseManager;

class NetworkWrapper : public std::enable_shared_from_this<NetworkWrapper> {
 public:
  static constexpr float kInitTimeoutSeconds = 5.0f;

  // A working wrapper in state Pending.
  NetworkWrapper(std::shared_ptr<Mediation::IAdProvider> provider, std::shared_ptr<Mediation::MediationInfo> info);
  // A failed wrapper: no provider, InitFailed, the reason.
  static std::shared_ptr<NetworkWrapper> Failed(std::shared_ptr<Mediation::MediationInfo> info,
                                                const std::string& reason);
  ~NetworkWrapper();

  float init_time_cancel = 0.0f;
  std::shared_ptr<Mediation::IAdProvider> provider;
  std::shared_ptr<Mediation::MediationInfo> info;
  AdStatus state = AdStatus::Pending;
  std::string error_message;

  void Init();
  void SubscribeOnInit(const std::shared_ptr<AdBaseManager>& manager);
  void CallManagersOnInit();
  void CallManagersOnInitAndClear();
  void InitCancelByTime();

  // Applied on the main thread (the listener queues them).
  void ApplyInitialized(bool success, const std::string& message);

  // "[" + network + "] ", empty without a provider.
  std::string Name() const;
  void Log(const std::string& message) const;
  void Warning(const std::string& message) const;

 private:
  class Listener;
  std::vector<std::weak_ptr<AdBaseManager>> call_on_init;
  engine::RoutineHandle init_timeout;
};

}  // namespace QEV::ADS::Core
