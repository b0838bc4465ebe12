#pragma once
// A back end that records what the ads library asks of it, and the settings
// that the banner and interstitial tests start from.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core/AdsSettings.h"
#include "ads/core/AdsSettingsData.h"
#include "engine/platform/Application.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/ads/IAdsManager.h"

namespace adstest {

class RecordingBackEnd : public QEV::IAdsManager {
 public:
  bool ShowAd(QEV::AdType type, const std::optional<std::string>&) override {
    shown.push_back(type);
    return type == QEV::AdType::Small || (type == QEV::AdType::Interstitial && interstitial_loaded);
  }
  bool HideAd(QEV::AdType type) override {
    hidden.push_back(type);
    return true;
  }
  bool IsAdLoaded(QEV::AdType type) override { return type != QEV::AdType::Interstitial || interstitial_loaded; }
  bool IsEnabled(QEV::AdType type) override { return type != QEV::AdType::Small || small_enabled; }
  void SetEnabled(QEV::AdType, bool) override {}
  void SetMutedAdSounds(bool) override {}

  int Count(QEV::AdType type, bool shows) const {
    int n = 0;
    for (QEV::AdType t : shows ? shown : hidden) n += t == type;
    return n;
  }

  bool small_enabled = true;
  bool interstitial_loaded = false;
  std::vector<QEV::AdType> shown;
  std::vector<QEV::AdType> hidden;
};

// Android, the debug log on, the given banner size, and `back_end` in place.
inline void UseAds(RecordingBackEnd& back_end,
                   QEV::ADS::Core::AdSizeName banner_size = QEV::ADS::Core::AdSizeName::Standard) {
  engine::Application::SetPlatform(engine::RuntimePlatform::Android);
  auto data = std::make_shared<QEV::ADS::AdsSettingsData>();
  data->debugMode = true;
  data->banner_size = banner_size;
  QEV::ADS::AdsSettings::SetSettings(data);
  QEV::AdsInterop::SetManager(&back_end);
}

}  // namespace adstest
