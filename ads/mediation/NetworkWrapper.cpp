/*
 * Takes one provider through its initialisation and wakes the managers waiting for the outcome.
 * Init moves the state from Pending to Loading, gives the provider a listener and starts a
 * time-out; the first to arrive, a report or the time-out, settles it as Idle, InitFailed or
 * Timeout. Reports wait for the next frame, so even a provider that answers inside InitMain is
 * handled after Init has returned. Managers subscribe before the outcome: a later subscription is
 * stored but does not call the manager back.
 */
#include "ads/mediation/NetworkWrapper.h"

#include <exception>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "ads/mediation/AdBaseManager.h"
#include "engine/core/TypeName.h"
#include "engine/platform/Application.h"
#include "foundation/core/DelayedCallHandler.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/utils/Utils.h"

namespace QEV::ADS::Core {

// What the provider holds: reports go to the wrapper on the next frame, or
// nowhere once the wrapper is gone.
class NetworkWrapper::Listener final : public Mediation::IAdProviderListener {
 public:
  explicit Listener(std::weak_ptr<NetworkWrapper> wrapper) : wrapper_(std::move(wrapper)) {}

  void OnInitialized(bool success, const std::string& message) override {
    // The message is captured by value because the provider's string may be gone when the next
    // frame runs this.
    NextFrameCall::Add([weak = wrapper_, success, message] {
      if (const auto w = weak.lock()) w->ApplyInitialized(success, message);
    });
  }
  void OnInitializeDone() override { OnInitialized(true, std::string()); }
  // The ads log reads the settings, which live on the main thread: a line
  // from another thread is written on the next frame.
  void Log(const std::string& message) override { Write(message, false); }
  void Warning(const std::string& message) override { Write(message, true); }

 private:
  void Write(const std::string& message, bool warning) {
    auto write = [weak = wrapper_, message, warning] {
      const auto w = weak.lock();
      if (!w) return;
      if (warning) {
        w->Warning(message);
      } else {
        w->Log(message);
      }
    };
    if (engine::Application::IsMainThread()) {
      write();
    } else {
      NextFrameCall::Add(std::move(write));
    }
  }

  // Weak because the wrapper owns the provider: a provider that keeps its listener would otherwise
  // keep its own wrapper alive.
  std::weak_ptr<NetworkWrapper> wrapper_;
};

NetworkWrapper::NetworkWrapper(std::shared_ptr<Mediation::IAdProvider> provider_object,
                               std::shared_ptr<Mediation::MediationInfo> entry)
    : provider(std::move(provider_object)), info(std::move(entry)) {}

// Starting in InitFailed makes a later Init return at once, and with no provider Name() is empty,
// so its log lines carry no network prefix.
std::shared_ptr<NetworkWrapper> NetworkWrapper::Failed(std::shared_ptr<Mediation::MediationInfo> entry,
                                                       const std::string& reason) {
  auto wrapper = std::make_shared<NetworkWrapper>(nullptr, std::move(entry));
  wrapper->state = AdStatus::InitFailed;
  wrapper->error_message = reason;
  return wrapper;
}

NetworkWrapper::~NetworkWrapper() {
  if (init_timeout) RoutineHandler::Stop(init_timeout);
}

std::string NetworkWrapper::Name() const {
  if (!provider) return {};
  if (info) return "[" + info->network() + "] ";
  // typeid looks at the object behind the interface, so without an order entry the prefix is the
  // concrete provider class's name.
  const auto& object = *provider;
  return "[" + engine::StripNamespace(engine::Demangle(typeid(object).name())) + "] ";
}

void NetworkWrapper::Log(const std::string& message) const { AdsManager::Log("Internal\t" + Name() + message); }

void NetworkWrapper::Warning(const std::string& message) const {
  AdsManager::LogWarning("Internal\t" + Name() + message);
}

void NetworkWrapper::Init() {
  // Only the first call gets through; nothing in this class returns the state to Pending, so a
  // failed or timed-out network is not tried again.
  if (state != AdStatus::Pending || !provider) return;
  state = AdStatus::Loading;
  AdsManager::Log("Try init\t" + Name());
  try {
    provider->InitMain(std::make_shared<Listener>(weak_from_this()));
  } catch (const std::exception& e) {
    Utils::LogException(e, AdsSettings::log_tag() + "Try init\t" + Name());
    // Leaving Loading here also cancels out a report the provider queued before it threw:
    // ApplyInitialized will ignore it. The managers are woken on the next frame, so UpdateStack
    // does not run inside the caller of Init.
    state = AdStatus::InitFailed;
    error_message = e.what();
    NextFrameCall::Add([weak = weak_from_this()] {
      if (const auto w = weak.lock()) w->CallManagersOnInit();
    });
    return;
  }
  if (state == AdStatus::Loading) {
    init_timeout = DelayedCallHandler::DelayedCall(
        [weak = weak_from_this()] {
          if (const auto w = weak.lock()) w->InitCancelByTime();
        },
        kInitTimeoutSeconds, true);
  }
}

void NetworkWrapper::ApplyInitialized(bool success, const std::string& message) {
  // A report after the time-out or a second report changes nothing.
  if (state != AdStatus::Loading) return;
  if (init_timeout) RoutineHandler::Stop(init_timeout);
  init_timeout = {};
  if (success) {
    state = AdStatus::Idle;
    AdsManager::Log("Initialization\t" + Name() + "successed " + message);
    CallManagersOnInitAndClear();
  } else {
    error_message = message;
    state = AdStatus::InitFailed;
    AdsManager::LogError("Initialization\t" + Name() + "failed: " + message);
    CallManagersOnInit();
  }
}

// The timer has already fired, so its handle is dropped before anything else and is not stopped
// later. Once the state is Timeout, a late success is ignored too.
void NetworkWrapper::InitCancelByTime() {
  init_timeout = {};
  if (state != AdStatus::Loading) return;
  state = AdStatus::Timeout;
  error_message = "canceld by time out";
  AdsManager::LogError("Initialization\t" + Name() + error_message);
  CallManagersOnInit();
}

void NetworkWrapper::SubscribeOnInit(const std::shared_ptr<AdBaseManager>& manager) {
  for (const auto& known : call_on_init)
    if (known.lock() == manager) return;
  call_on_init.push_back(manager);
}

void NetworkWrapper::CallManagersOnInit() {
  // Works on a copy, since a manager may subscribe again from UpdateStack and grow the list during
  // the loop. The network leaves requesting before UpdateStack, so the manager no longer counts it
  // as pending when it rebuilds.
  const auto managers = call_on_init;
  const std::string network = info ? info->network() : std::string();
  for (const auto& weak : managers) {
    const auto manager = weak.lock();
    if (!manager || manager->retired()) continue;
    manager->requesting.erase(network);
    manager->UpdateStack();
  }
}

// Used on success only; after a failure or time-out the subscriptions stay in the list.
void NetworkWrapper::CallManagersOnInitAndClear() {
  CallManagersOnInit();
  call_on_init.clear();
}

}  // namespace QEV::ADS::Core
