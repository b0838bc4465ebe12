/*
 * Holds the built-in table of providers and matches the networks of an order against a table. The
 * answers are two vectors parallel to the order, so position i in each describes entry i of the
 * filter.
 */
#include <array>

#include "ads/core/AdNetwork.h"
#include "ads/core/AdsManager.h"
#include "ads/mediation/AdProvider.h"
#include "ads/mediation/DummyProvider.h"

namespace QEV::ADS::Mediation {

namespace {

// Every provider the game carries. An order names networks; only these answer.
constexpr std::array kBuiltIn{
    ProviderEntry{Core::AdNetwork::Dummy, &DummyProvider::Create},
    ProviderEntry{"Dummy1", &DummyProvider::Create},
    ProviderEntry{"Dummy2", &DummyProvider::Create},
    ProviderEntry{"Dummy3", &DummyProvider::Create},
};

}  // namespace

std::span<const ProviderEntry> ProviderTable::BuiltIn() { return kBuiltIn; }

void ProviderTable::FindNetworkTypes(const std::vector<std::shared_ptr<Core::IMediationInfo>>& filter,
                                     std::vector<ProviderFactory>& result, std::vector<bool>& singleton,
                                     std::span<const ProviderEntry> table) {
  result.assign(filter.size(), ProviderFactory{});
  singleton.assign(filter.size(), false);
  if (filter.empty() || table.empty()) {
    AdsManager::LogWarning("Find Providers skiped with empty arguments");
    return;
  }
  for (const ProviderEntry& entry : table) {
    if (!entry.network || !entry.Create) continue;
    // The loop runs on after a match because an order may name one network several times. With the
    // filter {"Dummy2", "Other"} and the built-in table, result[0] gets a factory and result[1]
    // stays default; if a table repeats a network, its last usable entry wins.
    for (size_t i = 0; i < filter.size(); ++i) {
      if (!filter[i] || filter[i]->network() != entry.network) continue;
      result[i] = ProviderFactory{entry.Create};
      singleton[i] = entry.singleton;
    }
  }
}

}  // namespace QEV::ADS::Mediation
