#pragma once
// The runtime classes of the Android ad-mediation SDK that the bridge calls.
namespace QEV::ADS::Android::Sdk {

// The bridge object: shows, queries, banner placement, status listening.
inline constexpr const char* kBridgeClass = "com.qev.ads.mediation.MediationBridge";
// Static settings: consent, debug, child-directed, loading mode, refresh.
inline constexpr const char* kSettingsClass = "com.qev.ads.mediation.MediationSettings";
// The interfaces the bridge implements for the SDK's reports.
inline constexpr const char* kAdCallbackInterface = "com.qev.ads.mediation.AdCallback";
inline constexpr const char* kStatusListenerInterface = "com.qev.ads.mediation.AdStatusListener";

}  // namespace QEV::ADS::Android::Sdk
