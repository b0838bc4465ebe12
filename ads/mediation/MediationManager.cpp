/*
 * Connects the ads front end to the mediation managers. Loaded settings go through
 * CreateOrUpdateProviders, which builds one wrapper per network, reusing working ones, and then
 * rebuilds the banner, interstitial and rewarded managers over the new order. The other calls look
 * up the manager of an ad type and forward to it, answering false or empty when there is none.
 * Managers, networks, provider table and loader live in one static state, so every
 * MediationManager instance shares them.
 */
#include "ads/mediation/MediationManager.h"

#include <stdexcept>
#include <utility>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "ads/mediation/AdAgent.h"
#include "ads/mediation/BannerManager.h"
#include "ads/mediation/FullScreenManagers.h"
#include "ads/mediation/NetworkWrapper.h"
#include "engine/platform/Prefs.h"
#include "foundation/ads/AdsInterop.h"
#include "foundation/utils/EnumNames.h"
#include "foundation/utils/Utils.h"

namespace QEV::ADS::Core {

using Mediation::MediationInfo;

struct MediationManager::State {
  std::shared_ptr<BannerManager> banner_manager;
  std::shared_ptr<InterstitialManager> interstitial_manager;
  std::shared_ptr<RewardedManager> rewarded_manager;
  std::map<std::string, std::shared_ptr<NetworkWrapper>> networks;
  std::span<const Mediation::ProviderEntry> table = Mediation::ProviderTable::BuiltIn();
  SettingsLoader loader;
};

MediationManager::State& MediationManager::S() {
  // Lives as long as the process: its routines and queued steps may run late.
  static State& state = *new State;
  return state;
}

namespace {
// The initializer runs during static initialization, so the back end registers itself without an
// explicit call.
const bool kRegistered = (MediationManager::RegisterAsBackEnd(), true);
}

void MediationManager::RegisterAsBackEnd() {
  (void)kRegistered;
  // The factory installs the settings hooks before it returns a manager; the second callback
  // starts the loading of the order.
  AdsManager::RegisterBackEnd(AdsManager::BackEndKind::Mediation,
                              {[](AdTypeFlags) -> std::unique_ptr<IAdsManager> {
                                 AdsSettings::hooks.callUpdateManagers = &MediationManager::CallUpdateManagers;
                                 AdsSettings::hooks.createForEditor = &AdsSettings::CreateForEditor;
                                 return std::make_unique<MediationManager>();
                               },
                               [](IAdsManager&) { LoadProvidersInfo(); }, nullptr});
}

void MediationManager::SetSettingsLoader(SettingsLoader loader) { S().loader = std::move(loader); }

// A span owns nothing, so the entries passed in must outlive their use here. Set the table before
// an order is applied, because lookups read it at that time.
void MediationManager::SetProviderTable(std::span<const Mediation::ProviderEntry> table) { S().table = table; }

void MediationManager::LoadProvidersInfo() {
  // Both loading paths end in this callback. It catches exceptions from applying the order, so
  // they are logged and do not reach the loader.
  auto create = [](std::shared_ptr<AdsSettingsData> settings) {
    try {
      CreateOrUpdateProviders(std::move(settings));
    } catch (const std::exception& e) {
      Utils::LogException(e, AdsSettings::log_tag());
    }
  };
  if (const SettingsLoader& loader = S().loader) {
    loader(create);
  } else {
    // The remote order (cached, downloaded or the built-in one).
    AdsSettings::Load(AdsSettings::LoadComplete(
        [create](const std::shared_ptr<AdsSettingsData>& settings) { create(settings); }));
  }
}

// Applies an order. Null settings throw before anything is changed, so the earlier networks and
// managers stay in use.
void MediationManager::CreateOrUpdateProviders(std::shared_ptr<AdsSettingsData> settings) {
  if (!settings) throw std::invalid_argument("Settings: " + AdsSettings::log_tag() + "initialization canceled!");
  AdsSettings::SetSettings(settings);
  State& s = S();
  static const std::vector<std::shared_ptr<MediationInfo>> kNone;
  const auto& providers = settings->providers ? *settings->providers : kNone;

  // The new map is filled aside while s.networks still holds the old wrappers, which the loop
  // searches for ones to reuse.
  std::map<std::string, std::shared_ptr<NetworkWrapper>> fresh;
  std::vector<Mediation::ProviderFactory> factories;
  std::vector<bool> singleton;
  bool looked_up = false;
  for (size_t i = 0; i < providers.size(); ++i) {
    const auto& entry = providers[i];
    if (!entry) {
      AdsManager::LogWarning("Create [index " + std::to_string(i) + "] are empty info");
      continue;
    }
    const std::string network = entry->network();
    const std::string id = entry->identifier();
    const auto known = fresh.find(network);
    // A further entry of a network that already works only passes its settings to the same
    // provider. If that throws, the provider stays and just this entry's preparation is skipped.
    if (known != fresh.end() && known->second->provider) {
      try {
        known->second->provider->PrepareSettings(*entry);
      } catch (const std::exception& e) {
        Utils::LogException(e, AdsSettings::log_tag() + "Create [" + id + "] skipped");
      }
      continue;
    }
    // The blacklist holds per entry: a blocked entry leaves its network to
    // the other entries of it.
    if (entry->IsBlocked()) {
      AdsManager::Log("Create [" + id + "] in black list Remote Setting");
      // The failed wrapper is a placeholder that a later entry may replace. With two entries of
      // one network, the first blocked and the second allowed, the second finds no provider here
      // and goes on to create one.
      if (known == fresh.end()) fresh[network] = NetworkWrapper::Failed(entry, "in black list Remote Setting");
      continue;
    }
    // Only a working wrapper is reused; a failed one is made again.
    const auto previous = s.networks.find(network);
    if (previous != s.networks.end() && previous->second->provider) {
      // The wrapper carries over with its provider, and empty settings leave the earlier ones in
      // place.
      if (!entry->settings.empty()) previous->second->info->settings = entry->settings;
      AdsManager::Log("Create [" + id + "] already");
      fresh[network] = previous->second;
      continue;
    }
    // The lookup runs at most once per order, and only if some network needs a new provider. The
    // filter keeps null entries, so factories[i] still belongs to providers[i].
    if (!looked_up) {
      const std::vector<std::shared_ptr<IMediationInfo>> filter(providers.begin(), providers.end());
      Mediation::ProviderTable::FindNetworkTypes(filter, factories, singleton, s.table);
      looked_up = true;
    }
    if (!factories[i]) {
      AdsManager::Log("Create [" + network + "] provider class or method Create() are not found");
      fresh[network] = NetworkWrapper::Failed(entry, "mediation SDK not found");
      continue;
    }
    try {
      auto provider = factories[i].Create();
      if (!provider) {
        AdsManager::LogWarning("Create [" + id + "] returned null");
        fresh[network] = NetworkWrapper::Failed(entry, "Create instance returned NULL");
        continue;
      }
      // Preparation comes before the wrapper is stored, so a throw here records the network as
      // failed with the exception's text.
      provider->PrepareSettings(*entry);
      // The wrapper gets its own copy of the info, so a later settings update on it does not alter
      // this order's entry.
      fresh[network] = std::make_shared<NetworkWrapper>(std::move(provider), std::make_shared<MediationInfo>(*entry));
    } catch (const std::exception& e) {
      Utils::LogException(e, AdsSettings::log_tag() + "Create [" + id + "] canceled");
      fresh[network] = NetworkWrapper::Failed(entry, e.what());
    }
  }
  // The previous networks last until the managers are rebuilt: a retired
  // manager whose full-screen ad is still on screen keeps that ad's network.
  const auto previous_networks = std::exchange(s.networks, std::move(fresh));
  // Copied before the assignments below replace the managers, so the retired ones can still be
  // examined afterwards.
  const std::shared_ptr<AdBaseManager> previous_full_screen[] = {s.interstitial_manager, s.rewarded_manager};

  // The new networks are already in place at this point, so FindProvider answers from them while
  // the managers are built.
  s.banner_manager = AdBaseManager::Create<BannerManager>(settings->Banner, &providers, s.banner_manager);
  s.interstitial_manager =
      AdBaseManager::Create<InterstitialManager>(settings->Interstitial, &providers, s.interstitial_manager);
  s.rewarded_manager = AdBaseManager::Create<RewardedManager>(settings->Rewarded, &providers, s.rewarded_manager);

  for (const auto& previous : previous_full_screen) {
    // Only a retired manager with an ad still on screen needs its old network; a negative
    // active_index means no slot is active.
    if (!previous || !previous->retired() || previous->active_index < 0) continue;
    const auto& slot = previous->status.at(static_cast<size_t>(previous->active_index));
    if (const auto it = previous_networks.find(slot->GetNetwork()); it != previous_networks.end())
      previous->KeepNetwork(it->second);
  }

  AdsManager::Log("Initializing permitting status");
  // Comes last so that the refreshed status reflects the new managers.
  AdsInterop::RefreshAdTypesStatus();
}

// Managers are retired before their pointers are dropped, because other holders may keep one
// alive. The provider table and the loader are kept, so a later load can use them again.
void MediationManager::Shutdown() {
  State& s = S();
  for (const std::shared_ptr<AdBaseManager>& m :
       {std::shared_ptr<AdBaseManager>(s.banner_manager), std::shared_ptr<AdBaseManager>(s.interstitial_manager),
        std::shared_ptr<AdBaseManager>(s.rewarded_manager)}) {
    if (m) m->Retire();
  }
  s.banner_manager.reset();
  s.interstitial_manager.reset();
  s.rewarded_manager.reset();
  s.networks.clear();
}

std::shared_ptr<AdBaseManager> MediationManager::GetManager(AdType type) {
  State& s = S();
  switch (type) {
    case AdType::Small:
      return s.banner_manager;
    case AdType::Interstitial:
      return s.interstitial_manager;
    case AdType::Rewarded:
      return s.rewarded_manager;
    default:
      return nullptr;
  }
}

// Null means the network is not in the current order. A network that failed still returns a
// wrapper, so check its provider as well.
std::shared_ptr<NetworkWrapper> MediationManager::FindProvider(const std::string& network) {
  const auto& networks = S().networks;
  const auto it = networks.find(network);
  return it == networks.end() ? nullptr : it->second;
}

void MediationManager::CallUpdateManagers() {
  for (AdType type : {AdType::Small, AdType::Interstitial, AdType::Rewarded})
    if (const auto m = GetManager(type)) m->UpdateStack();
}

bool MediationManager::ShowAd(AdType type, const std::optional<std::string>& network) {
  const auto m = GetManager(type);
  return m && m->Show(network);
}

bool MediationManager::HideAd(AdType type) {
  const auto m = GetManager(type);
  return m && m->Hide();
}

bool MediationManager::IsAdLoaded(AdType type) {
  const auto m = GetManager(type);
  return m && m->IsReady();
}

bool MediationManager::IsEnabled(AdType type) {
  const auto m = GetManager(type);
  return m && m->enabled;
}

// Turning a type on is subject to the remote switch: a remote 0 disables it with a reason even
// when enabled is true. A missing remote value counts as on.
void MediationManager::SetEnabled(AdType type, bool enabled) {
  const auto m = GetManager(type);
  if (!m) return;
  if (!enabled) {
    m->OnDisable("");
  } else if (IsAdTypeEnabledRemotely(type, true)) {
    m->OnEnable();
  } else {
    m->OnDisable("Ad type disabled by RemoteSettings");
  }
}

void MediationManager::SetMutedAdSounds(bool muted) { AdsSettings::OnMuteAdSoundsChanged(muted); }

// Read from the preferences, so it needs no manager.
std::string MediationManager::GetInfoLastActiveAd(AdType type) {
  return engine::Prefs::GetString(std::string(AdsSettings::last_info_prefs) + EnumToString(type));
}

// Empty slots are left out, so a position in this list may differ from the slot's index in the
// manager.
std::vector<std::shared_ptr<IAdStatus>> MediationManager::GetAdMediationStatus(AdType type) {
  std::vector<std::shared_ptr<IAdStatus>> view;
  if (const auto m = GetManager(type))
    for (const auto& slot : m->status)
      if (slot) view.push_back(slot);
  return view;
}

std::vector<std::shared_ptr<IMediationInfo>> MediationManager::GetAdMediationOrder(AdType type) {
  std::vector<std::shared_ptr<IMediationInfo>> view;
  if (const auto m = GetManager(type)) view.assign(m->mediationInfos.begin(), m->mediationInfos.end());
  return view;
}

// A nonzero remote number means on and 0 means off; default_value applies when the key is absent
// or the type has no key.
bool MediationManager::IsAdTypeEnabledRemotely(AdType type, bool default_value) {
  const char* key = nullptr;
  switch (type) {
    case AdType::Small:
      key = "use_ad_banner";
      break;
    case AdType::Interstitial:
      key = "use_ad_interstitial";
      break;
    case AdType::Rewarded:
      key = "use_ad_rewarded";
      break;
    default:
      return default_value;
  }
  const auto remote = AdsSettings::Remote::Get(key);
  return remote ? *remote != 0.0 : default_value;
}

// Unlike the type switches, an absent value here means not allowed.
bool MediationManager::IsAllowedAdNoNetwork() {
  const auto remote = AdsSettings::Remote::Get("allow_ad_no_net");
  return remote && *remote != 0.0;
}

}  // namespace QEV::ADS::Core
