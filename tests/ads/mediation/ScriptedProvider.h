#pragma once
// A provider whose behaviour each test scripts per network: initialisation
// succeeds, fails, never answers or throws; requests load after a delay,
// fail or never answer; shows report shown or throw. Reports can come from a
// real other thread. Every agent it makes is remembered weakly, so a test can
// tell that none was leaked.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/core/AdsSettings.h"
#include "ads/core/AdsSettingsData.h"
#include "ads/mediation/AdBannerAgent.h"
#include "ads/mediation/AdProvider.h"
#include "ads/mediation/MediationManager.h"
#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/core/DelayedCallHandler.h"

namespace mediationtest {

using QEV::ADS::Mediation::AdAgent;

struct Script {
  enum class Init { Succeed, Fail, Never, Throw };
  enum class Load { Loaded, Fail, Never };
  Init init = Init::Succeed;
  Load load = Load::Loaded;
  // Real seconds from the request to the report.
  float loadDelay = 0.0f;
  // The delay a failure report asks for (below 0: the request interval).
  float failDelay = -1.0f;
  bool showThrows = false;
  // Reports come from another thread.
  bool fromThread = false;
};

inline std::map<std::string, Script>& Scripts() {
  static std::map<std::string, Script> scripts;
  return scripts;
}

inline std::vector<std::weak_ptr<AdAgent>>& MadeAgents() {
  static std::vector<std::weak_ptr<AdAgent>> agents;
  return agents;
}

inline int LiveAgents() {
  int live = 0;
  for (const auto& weak : MadeAgents()) live += !weak.expired();
  return live;
}

// Runs a report as the script says: here, or on a thread of its own.
inline void Report(bool from_thread, std::function<void()> report) {
  if (!from_thread) return report();
  std::thread(std::move(report)).join();
}

// The common part of the scripted agents.
template <class Base>
class ScriptedAgent : public Base {
 public:
  std::string net;
  int requests = 0;
  int shows = 0;
  bool visible = false;

  const Script& script() const { return Scripts()[net]; }

  // The ad on screen closes; `completed` reports the reward first.
  void Close(bool completed = false, bool clicked = false) {
    visible = false;
    const bool thread = script().fromThread;
    auto self = std::static_pointer_cast<ScriptedAgent>(this->shared_from_this());
    Report(thread, [self, completed, clicked] {
      if (clicked) self->OnAdClicked();
      if (completed) self->OnAdCompleted();
      self->OnAdClosed();
    });
  }

 protected:
  std::string RequestAd() override {
    ++requests;
    const Script s = script();
    if (s.load == Script::Load::Never) return {};
    std::weak_ptr<AdAgent> weak = this->shared_from_this();
    QEV::DelayedCallHandler::Invoke(
        [weak, s] {
          const auto agent = weak.lock();
          if (!agent) return;
          Report(s.fromThread, [agent, s] {
            if (s.load == Script::Load::Loaded) {
              agent->OnAdLoaded();
            } else {
              agent->OnAdFailedToLoad("No Fill", s.failDelay);
            }
          });
        },
        s.loadDelay, true, true);
    return {};
  }
  void ShowAd() override {
    if (script().showThrows) throw std::runtime_error("show broke");
    ++shows;
    visible = true;
    auto self = this->shared_from_this();
    Report(script().fromThread, [self] { self->OnAdShown(); });
  }
};

class ScriptedFullScreen final : public ScriptedAgent<AdAgent> {};

class ScriptedBanner final : public ScriptedAgent<QEV::ADS::Mediation::AdBannerAgent> {
 public:
  int hides = 0;
  void HideAd() override {
    ++hides;
    visible = false;
  }

 protected:
  std::string RequestAd() override {
    loadedPosition = GetPosition();
    loadedSize = GetSize();
    return ScriptedAgent::RequestAd();
  }
};

class ScriptedProvider final : public QEV::ADS::Mediation::IAdProvider {
 public:
  static std::shared_ptr<QEV::ADS::Mediation::IAdProvider> Create() { return std::make_shared<ScriptedProvider>(); }

  void PrepareSettings(const QEV::ADS::Core::IMediationInfo& info) override { net = info.network(); }
  void InitMain(std::shared_ptr<QEV::ADS::Mediation::IAdProviderListener> listener) override {
    const Script s = Scripts()[net];
    switch (s.init) {
      case Script::Init::Succeed:
        Report(s.fromThread, [listener] { listener->OnInitializeDone(); });
        break;
      case Script::Init::Fail:
        Report(s.fromThread, [listener] { listener->OnInitialized(false, "no account"); });
        break;
      case Script::Init::Never:
        break;
      case Script::Init::Throw:
        throw std::runtime_error("init broke");
    }
  }
  std::shared_ptr<AdAgent> InitBanner(const QEV::ADS::Core::IMediationInfo& info) override {
    return Make<ScriptedBanner>(info);
  }
  std::shared_ptr<AdAgent> InitInterstitial(const QEV::ADS::Core::IMediationInfo& info) override {
    return Make<ScriptedFullScreen>(info);
  }
  std::shared_ptr<AdAgent> InitRewarded(const QEV::ADS::Core::IMediationInfo& info) override {
    return Make<ScriptedFullScreen>(info);
  }

  std::string net;

 private:
  template <class T>
  std::shared_ptr<AdAgent> Make(const QEV::ADS::Core::IMediationInfo& info) {
    auto agent = std::make_shared<T>();
    agent->net = info.network();
    MadeAgents().push_back(agent);
    return agent;
  }
};

inline constexpr QEV::ADS::Mediation::ProviderEntry kTable[] = {
    {"NetA", &ScriptedProvider::Create},
    {"NetB", &ScriptedProvider::Create},
    {"NetC", &ScriptedProvider::Create},
};

// One "QEV_AdEvent" as "ad action adapter".
inline std::string EventText(const QEV::AnalyticsFields& fields) {
  std::string text;
  for (const char* name : {"ad", "action", "adapter"})
    if (const auto* v = fields.Find(name)) text += (text.empty() ? "" : " ") + QEV::ToString(*v);
  return text;
}

// iOS (a mobile platform of the mediation, so analytics go out) with the debug log on, the scripted networks in the table, the
// mediation as back end, and the "QEV_AdEvent" events recorded.
class MediationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Application::SetPlatform(engine::RuntimePlatform::IPhonePlayer);
    QEV::ADS::Core::MediationManager::SetProviderTable(kTable);
    QEV::AdsInterop::SetManager(&mediation);
    QEV::AnalyticsManager::OnLogEvent() += sink_;
  }
  void TearDown() override {
    QEV::AnalyticsManager::OnLogEvent() -= sink_;
    QEV::ADS::Core::MediationManager::Shutdown();
    QEV::AdsInterop::SetManager(nullptr);
  }

  // An order of entries (network, lvl) used by every ad type.
  static std::shared_ptr<QEV::ADS::AdsSettingsData> Order(
      const std::vector<std::pair<std::string, int>>& entries,
      QEV::ADS::Core::LoadingManagerMode mode = QEV::ADS::Core::LoadingManagerMode::Optimal) {
    auto data = std::make_shared<QEV::ADS::AdsSettingsData>();
    data->debugMode = true;
    data->loadingMode = mode;
    data->providers.emplace();
    std::vector<int> indexes;
    for (size_t i = 0; i < entries.size(); ++i) {
      data->providers->push_back(std::make_shared<QEV::ADS::Mediation::MediationInfo>(
          entries[i].first, "l" + std::to_string(i), "", entries[i].second));
      indexes.push_back(static_cast<int>(i));
    }
    data->Banner = indexes;
    data->Interstitial = indexes;
    data->Rewarded = indexes;
    return data;
  }

  static void Frames(int n) { engine::World::RunFrames(n, 1.0f / 60); }

  std::vector<std::string> events;
  QEV::ADS::Core::MediationManager mediation;
  engine::LogCapture log;

 private:
  QEV::AnalyticsManager::EventHandler sink_{[this](const std::string& name, const QEV::AnalyticsFields* fields) {
    if (name == "QEV_AdEvent" && fields) events.push_back(EventText(*fields));
  }};
};

}  // namespace mediationtest
