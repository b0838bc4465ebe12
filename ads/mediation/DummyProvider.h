#pragma once
// The test provider: serves banner, interstitial and rewarded test ads for
// the networks "Dummy", "Dummy1", "Dummy2" and "Dummy3" without any network.
// Requests load (or fail with "No Fill" at `fail_percent`) after
// `request_delay` seconds of real time. A full-screen test ad stays on screen
// until one of its buttons is pressed:
// - interstitial: one button, label + " Close\n\nInterstitial Ad" (click, close);
// - rewarded: label + " Close\n\nRewarded Video Ad" (close) and
//   label + " Complete\n\nRewarded Video Ad" (click, completion, close).
// They are drawn with the immediate-mode GUI on the provider's scene object,
// so the GUI pass lists them as buttons; PressButton presses one by its
// label, as a child's tap on it would.
//
// Main thread only, except the reports the agents pass on.
#include <memory>
#include <string>
#include <vector>

#include "ads/core/AdsSettings.h"
#include "ads/mediation/AdBannerAgent.h"
#include "ads/mediation/AdProvider.h"
#include "ads/mediation/EditorBannerUtils.h"
#include "engine/gui/Gui.h"
#include "engine/objects/Component.h"
#include "engine/objects/World.h"

namespace QEV::ADS::Mediation {

class DummyProvider;

// Draws the provider's visible test ads in each GUI pass.
class DummyAdsView : public engine::Component, public engine::GuiClient {
 public:
  std::weak_ptr<DummyProvider> provider;

 protected:
  void OnGUI() override;
};

class DummyProvider : public IAdProvider,
                      public AdsSettings::IOptionsListener,
                      public AdsSettings::Content::IListener,
                      public std::enable_shared_from_this<DummyProvider> {
 public:
  static constexpr const char* kObjectName = "[Editor] Ads Provider";

  // The test ads' common part.
  struct Ad {
    std::string label;
    std::string net;
    std::weak_ptr<DummyProvider> provider;
    bool visible = false;
  };

  class Banner final : public AdBannerOrientationAgent, public Ad {
   public:
    // What the banner shows while visible.
    std::string Text() const;
    void HideAd() override { visible = false; }
    std::string GetMediationInfo() const override { return "Dummy banner " + label; }

   protected:
    std::string RequestAd() override;
    void ShowAd() override { visible = true; }
    void OnOrientationAfterChanged() override;
  };

  class Interstitial final : public AdAgent, public Ad {
   public:
    std::string CloseLabel() const { return label + " Close\n\nInterstitial Ad"; }
    // The close button: hides, reports click and close.
    void PressClose();
    std::string GetMediationInfo() const override { return "Dummy interstitial " + label; }

   protected:
    std::string RequestAd() override;
    void ShowAd() override;
  };

  class Rewarded final : public AdAgent, public Ad {
   public:
    std::string CloseLabel() const { return label + " Close\n\nRewarded Video Ad"; }
    std::string CompleteLabel() const { return label + " Complete\n\nRewarded Video Ad"; }
    // Closed early: hides, reports close.
    void PressClose();
    // Watched to the end: hides, reports click, completion and close.
    void PressComplete();
    std::string GetMediationInfo() const override { return "Dummy rewarded " + label; }

   protected:
    std::string RequestAd() override;
    void ShowAd() override;
  };

  // A full-screen button on screen now.
  struct Button {
    std::string label;
    // 0 the whole screen, 1 the upper half, 2 the lower half.
    int area = 0;
  };

  static std::shared_ptr<IAdProvider> Create();
  // The provider made last, while it lives.
  static std::shared_ptr<DummyProvider> Current();
  // The buttons of the full-screen test ads on screen now, in drawing order.
  static std::vector<Button> VisibleButtons();
  // Presses the button with that label; false when none is on screen.
  static bool PressButton(const std::string& label);

  DummyProvider();
  ~DummyProvider() override;

  float fail_percent = 0.0f;
  float request_delay = 0.0f;
  std::vector<std::weak_ptr<Banner>> banners;
  std::vector<std::weak_ptr<Interstitial>> interstitials;
  std::vector<std::weak_ptr<Rewarded>> rewardeds;
  std::shared_ptr<IAdProviderListener> listener;
  Core::EditorBannerUtils bannerUtils;

  // --- IAdProvider ---
  void PrepareSettings(const Core::IMediationInfo&) override {}
  void InitMain(std::shared_ptr<IAdProviderListener> provider_listener) override;
  std::shared_ptr<AdAgent> InitBanner(const Core::IMediationInfo& info) override;
  std::shared_ptr<AdAgent> InitInterstitial(const Core::IMediationInfo& info) override;
  std::shared_ptr<AdAgent> InitRewarded(const Core::IMediationInfo& info) override;

  // --- Option echoes ---
  void OnConsentChanged(bool consent) override;
  void OnNativeDebugChanged(bool debug) override;
  void OnMuteAdSoundsChanged(bool muted) override;
  void OnTaggedForChildrenChanged(bool tagged) override;
  void OnDesignedForFamiliesChanged(bool families) override;
  void OnRatingFilterChanged(Core::ContentRating rating) override;

  // Draws every visible test ad, with a button font of 0.04 x the shorter screen side.
  void DrawAds();

  // Reports a load or a "No Fill" after the request delay.
  void ScheduleLoad(const std::shared_ptr<AdAgent>& agent) const;

 private:
  void Echo(const std::string& text) const;
  engine::Ref<engine::SceneObject> object_;
  bool listening_ = false;
};

}  // namespace QEV::ADS::Mediation
