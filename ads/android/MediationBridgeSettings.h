#pragma once
// Pushes the ads settings to the mediation SDK's static settings class: once
// at the first use (before the bridge object is made, so the SDK starts with
// them; the consent follows 2 s later), then on every change the options and
// content listeners hear. Without the SDK's class every call is skipped.
//
// Main thread only.
#include "ads/core/AdsEnums.h"
#include "ads/core/AdsSettings.h"

namespace QEV::ADS::Android {

class MediationBridgeSettings : public AdsSettings::IOptionsListener, public AdsSettings::Content::IListener {
 public:
  // Binds the SDK's settings class and pushes the settings; runs once.
  static void EnsureSetUp();
  // Fills AdsSettings' hooks for the refresh delay and the loading mode.
  static void InstallHooks();

  static void SetAnalyticsCollectionEnabled(bool enabled);
  static void SetLoadingMode(Core::LoadingManagerMode mode);
  static void SetNativeDebug(bool debug);
  static void SetTaggedForChildren(bool tagged);
  static void SetRefreshBannerDelay(int seconds);
  static void SetConsent(bool consent);
  static void SetMutedAdSounds(bool muted);
  static void SetContentRating(Core::ContentRating rating);
  // "setConsent" with the settings' consent.
  static void RefreshConsent();

  // The SDK's own view; false, Optimal or None when it cannot tell.
  static bool GetConsent();
  static bool GetNativeDebug();
  static bool GetMutedAdSounds();
  static bool GetTaggedForChildren();
  static Core::LoadingManagerMode GetLoadingMode();
  static Core::ContentRating GetContentRating();

  void OnConsentChanged(bool consent) override { SetConsent(consent); }
  void OnNativeDebugChanged(bool debug) override { SetNativeDebug(debug); }
  void OnMuteAdSoundsChanged(bool muted) override { SetMutedAdSounds(muted); }
  void OnTaggedForChildrenChanged(bool tagged) override { SetTaggedForChildren(tagged); }
  void OnDesignedForFamiliesChanged(bool) override {}
  void OnRatingFilterChanged(Core::ContentRating rating) override { SetContentRating(rating); }
};

}  // namespace QEV::ADS::Android
