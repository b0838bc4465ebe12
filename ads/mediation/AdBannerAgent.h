#pragma once
// Banner slots: a loaded banner is usable only for the position and size it
// was loaded for (and, for the orientation agent, the screen orientation).
#include "ads/mediation/AdAgent.h"
#include "engine/core/Delegate.h"
#include "engine/routines/Routine.h"
#include "foundation/ads/AdPosition.h"
#include "foundation/ads/AdSize.h"

namespace QEV::ADS::Mediation {

class AdBannerAgent : public AdAgent {
 public:
  // No position loaded yet.
  static constexpr AdPosition kNothingLoaded = static_cast<AdPosition>(255);

  float refreshInterval = 0.0f;
  AdPosition loadedPosition = kNothingLoaded;
  AdSize loadedSize;

  // The manager's current position and size (what a request should load).
  AdPosition GetPosition() const;
  AdSize GetSize() const;
  // Loaded for the manager's current position and size.
  bool Matches() const;
  void Dispose() override;
  virtual void HideAd() = 0;
};

class AdBannerOrientationAgent : public AdBannerAgent {
 public:
  AdBannerOrientationAgent();
  ~AdBannerOrientationAgent() override;

  bool loadedLandscape = false;

  bool IsAdCached() const override;
  void SetOrientationReady();
  // Hides, records the orientation and reports a failure that reloads soon.
  void OnAdShouldReload();
  void ChangeOrientation();
  void Retire() override;

 protected:
  // The orientation step runs here, on the main thread, before the load is applied.
  void OnLoadedOnMainThread() override;
  virtual void OnOrientationChanged();
  virtual void OnOrientationAfterChanged();

 private:
  void Subscribe();
  void Unsubscribe();
  engine::Action orientation_listener_;
  engine::RoutineHandle after_change_;
};

}  // namespace QEV::ADS::Mediation
