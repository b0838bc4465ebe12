// The test orders of the editor, chosen by an editor preference.
#include <memory>
#include <string>
#include <vector>

#include "ads/core/AdNetwork.h"
#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "engine/platform/Prefs.h"

namespace QEV::ADS {

// Builds a settings record in three steps: choose test providers by mode, list them for each ad
// type, then fill the gaps from the current settings. A mode outside 0 to 2 sets no providers or
// lists here, so only that last step supplies them.
std::shared_ptr<AdsSettingsData> AdsSettings::CreateForEditor() {
  using Mediation::MediationInfo;
  auto record = std::make_shared<AdsSettingsData>();
  record->SetEmptyForOverwrite();
  const int mode = engine::Prefs::GetInt(editor_ad_mode_prefs, 0);
  std::vector<std::shared_ptr<MediationInfo>> providers;
  switch (mode) {
    case 2:
      providers.push_back(std::make_shared<MediationInfo>(Core::AdNetwork::QEVTarget, "DEMO", "DEMO"));
      providers.push_back(std::make_shared<MediationInfo>(Core::AdNetwork::QEVTarget, "Endless", ""));
      providers.push_back(std::make_shared<MediationInfo>(Core::AdNetwork::Dummy));
      break;
    case 1:
      // Spreads 30 entries over three test networks in three groups of ten. For i = 14 the network
      // suffix is 14 % 3 + 1 = 3, the second argument is "14" and the last is 14 / 10 = 1.
      for (int i = 0; i < 30; ++i) {
        auto entry = std::make_shared<MediationInfo>(std::string(Core::AdNetwork::Dummy) + std::to_string(i % 3 + 1),
                                                     std::to_string(i), "", i / 10);
        entry->load_mode = Core::LoadingNetMode::SingleRequest;
        providers.push_back(std::move(entry));
      }
      break;
    case 0:
      providers.push_back(std::make_shared<MediationInfo>(Core::AdNetwork::Dummy));
      break;
    default:
      break;
  }
  if (mode >= 0 && mode <= 2) {
    // The type lists hold positions in providers, so mode 2 yields 0, 1, 2.
    std::vector<int> indexes;
    for (size_t i = 0; i < providers.size(); ++i) indexes.push_back(static_cast<int>(i));
    const auto current = settings();
    const bool has_providers = current && current->providers && !current->providers->empty();
    if (!has_providers) {
      AdsManager::LogError(
          "AdsSettings have no providers. Perhaps an error has occurred and you need to activate the Ad types in "
          "Window/AdsSettings.");
    }
    // A type the built-in order switches off stays off.
    auto list_for = [&](const std::optional<std::vector<int>>& built_in) {
      // Without built-in providers there is nothing to consult, so each type gets the whole test
      // list. Otherwise a missing or empty built-in list gives an empty one.
      return !has_providers || (built_in && !built_in->empty()) ? indexes : std::vector<int>{};
    };
    record->Banner = list_for(current ? current->Banner : std::nullopt);
    record->Interstitial = list_for(current ? current->Interstitial : std::nullopt);
    record->Rewarded = list_for(current ? current->Rewarded : std::nullopt);
    // Moved only now, since the indexes were counted from this vector.
    record->providers = std::move(providers);
  }
  AdsManager::Log("AdsRemoteSettings loaded for Editor with mode " + std::to_string(mode));
  // What the editor order leaves empty comes from the built-in settings.
  if (const auto current = settings()) record->Overwrite(*current, true);
  return record;
}

}  // namespace QEV::ADS
