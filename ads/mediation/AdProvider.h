#pragma once
// A provider is the code of one ad network: it initialises the network once
// and makes one agent (slot) per entry of the order and ad type. Providers are
// built into the game: the provider table lists every provider class with its
// factory at compile time, and an order can only pick providers from it by
// network name; nothing is loaded by name.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ads/core/IMediationInfo.h"

namespace QEV::ADS::Mediation {

class AdAgent;

// What a provider reports about its initialisation. Every call may come from
// any thread; the receiver acts on it on the next frame.
class IAdProviderListener {
 public:
  virtual ~IAdProviderListener() = default;
  virtual void OnInitialized(bool success, const std::string& message) = 0;
  virtual void OnInitializeDone() = 0;
  virtual void Log(const std::string& message) = 0;
  virtual void Warning(const std::string& message) = 0;
};

class IAdProvider {
 public:
  virtual ~IAdProvider() = default;
  virtual void PrepareSettings(const Core::IMediationInfo& info) = 0;
  // The listener outlives nothing: a report after its network was dropped is ignored.
  virtual void InitMain(std::shared_ptr<IAdProviderListener> listener) = 0;
  virtual std::shared_ptr<AdAgent> InitBanner(const Core::IMediationInfo& info) = 0;
  virtual std::shared_ptr<AdAgent> InitInterstitial(const Core::IMediationInfo& info) = 0;
  virtual std::shared_ptr<AdAgent> InitRewarded(const Core::IMediationInfo& info) = 0;
};

// One provider class of the table: the network it serves and its factory.
struct ProviderEntry {
  const char* network;
  std::shared_ptr<IAdProvider> (*Create)();
  bool singleton = false;
};

// The factory found for one entry of an order.
struct ProviderFactory {
  std::shared_ptr<IAdProvider> (*Create)() = nullptr;
  explicit operator bool() const { return Create != nullptr; }
};

class ProviderTable {
 public:
  // The providers built into the game.
  static std::span<const ProviderEntry> BuiltIn();

  // For each entry of `filter`, the factory of the table entry whose network
  // equals the entry's network (or none), and its singleton flag. `result` and
  // `singleton` are resized to the filter. Empty arguments are logged and skipped.
  static void FindNetworkTypes(const std::vector<std::shared_ptr<Core::IMediationInfo>>& filter,
                               std::vector<ProviderFactory>& result, std::vector<bool>& singleton,
                               std::span<const ProviderEntry> table = BuiltIn());
};

}  // namespace QEV::ADS::Mediation
