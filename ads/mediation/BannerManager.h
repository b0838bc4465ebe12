#pragma once
// The in-house mediation's manager of the small banner. A loaded banner is
// only usable for the position and size it was loaded for, a change of
// position or size reloads, and a shown banner stays on screen for at least
// 5 seconds before another slot may replace it.
//
// A manager without slots still keeps position, size and visibility, so the
// manager of a newer order starts from them.
#include <optional>
#include <string>

#include "ads/mediation/AdBaseManager.h"
#include "engine/core/Delegate.h"
#include "engine/routines/Routine.h"

namespace QEV::ADS::Core {

class BannerManager : public AdBaseManager {
 public:
  static constexpr float kMinimumVisibleSeconds = 5.0f;

  BannerManager() : AdBaseManager(AdType::Small) {}
  ~BannerManager() override;

  float minimum_visible_time = kMinimumVisibleSeconds;
  AdPosition position = AdPosition::Bottom_Centered;
  AdSize size = AdSize::Standard_banner_320x50;
  bool visible = false;
  // Game time at which a slot last went on screen; 0 when none.
  float last_shown_timestamp = 0.0f;
  std::optional<std::string> target_network;

  AdPosition GetPosition() const override { return position; }
  AdSize GetSize() const override { return size; }
  bool IsReady(int index) override;
  void BeforeRequest(int index) override;
  bool Show(const std::optional<std::string>& network) override;
  // Without a network: shown once the 5 seconds of the last shown slot have passed.
  bool Show() override;
  bool Hide() override;
  void OnLoaded(const AgentPtr& agent) override;
  void OnFailedToLoad(const AgentPtr& agent) override;
  void Retire() override;

  void UpdateVisible();
  void DelayedUpdateVisible();
  void CancelDelayedUpdateVisible();
  void RefreshBannerAd(AdPosition pos, AdSize size);
  bool HasDelayedUpdate() const { return static_cast<bool>(update_visible_delayed); }

 protected:
  void UpdateStatus(StackInfo& pass) override;
  void AfterBuild(const std::shared_ptr<AdBaseManager>& previous) override;

 private:
  void StopDelayedUpdate();
  void Unsubscribe();
  engine::RoutineHandle update_visible_delayed;
  bool had_delayed_update_ = false;
  engine::Delegate<void(AdPosition, AdSize)> refresh_listener_;
};

}  // namespace QEV::ADS::Core
