#pragma once
// The selection of the maker's games that the home-ads chest shows as
// cards, rebuilt from the popularity list whenever its version changes and
// kept as "AdsData.json" in the temporary cache; the flag that this game is a
// children's game; and the icons of the selected games, fetched from the
// maker's servers and cached next to the promo icons.
//
// Main thread only.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/routines/Routine.h"

namespace QEV::PopularNotify {

struct PopularityData;
class PopularityRating;

class HomeChildrenAdsData {
 public:
  static constexpr const char* thisAppForChildrenPref = "IsChildrenAdsOnly";
  static constexpr const char* savedVersionPref = "ChildrenAdsDataV";
  static constexpr const char* storageFileName = "AdsData.json";
  static constexpr const char* logPrefix = "HomeChildrenAdsData: ";
  static constexpr const char* resourcesRoot = "QEVTarget/";
  static constexpr const char* saltName = "childrenAds";
  // The largest icon and icon-address answers accepted.
  static constexpr size_t kMaxIconBytes = 2 * 1024 * 1024;
  static constexpr size_t kMaxAddressBytes = 4 * 1024;
  static constexpr long kRequestTimeoutSeconds = 15;

  // Store aliases of the selected games in display order; "" for a place no
  // game filled.
  std::vector<std::string> alias;
  // Per game: the absolute address of its icon, or "" to ask the server.
  std::vector<std::string> content;
  // Cards the chest shows in landscape; 0: no chest content.
  int countShow = 0;

  bool operator==(const HomeChildrenAdsData&) const = default;

  using DataPtr = std::shared_ptr<const HomeChildrenAdsData>;
  using DataListener = engine::Delegate<void(DataPtr)>;
  // Raised with each newly built selection; listeners stay for the next one.
  static engine::Event<DataPtr>& OnDataUpdate();
  // Takes the game's alias and its icon (null: the game has no icon).
  using OnLoadContent = engine::Delegate<void(const std::string&, engine::Ref<engine::Sprite>)>;

  // The promotion server's address that gives a game's icon address.
  static std::string serverContentHandler();

  // This game is a children's game (the chest may show its cards).
  static bool isChildrenGame();
  static void isChildrenGame(bool value);
  // The list version the stored file was built from; -1 for none.
  static int StorageVersion();
  static void StorageVersion(int version);

  // Rebuilds the selection after a processing of the list, when the list is
  // newer than the stored file or the file is gone.
  static void InitChildrenAds(const PopularityData* popularityData, PopularityRating& ratingHandler);
  // The advertised games first (skipping installed ones and indexes outside
  // the list), then the rest by rank, up to max(minimumCount, adverts) places.
  static HomeChildrenAdsData SelectChildrenAdsContent(const PopularityData& data,
                                                      const std::vector<std::string>& installedAlias,
                                                      int minimumCount);
  // The number of cards for the game at `index` of `rating` (0-based) in
  // `isChildrens`; 0 for an index outside either list.
  static int ChildrenCardCount(const PopularityData& data, int index);

  void Save() const;
  static DataPtr Load();
  // The stored record at once when there is one, else the next one built.
  static void LoadAsync(DataListener callback);
  // Gives the card at `index` its game: the cached icon at once, then the
  // downloaded one. Nothing for a null listener or an index outside the record.
  void LoadContent(size_t index, OnLoadContent onLoad) const;

  // temporaryCache/ChildrenAds, created when missing; nullopt (logged) when
  // it cannot be.
  static std::optional<std::string> GetStorageDataFolderPath();
  static std::string GetMarketIconResourcesPath();

  // "0", or "1" on iOS.
  static std::string PlatformCode();
  // The query that asks the server for the icon address of `alias`.
  static std::string ContentQuery(const std::string& alias);

 private:
  static engine::Routine IconRoutine(std::string alias, std::string address, OnLoadContent onLoad);
};

void to_json(nlohmann::json& json, const HomeChildrenAdsData& data);
void from_json(const nlohmann::json& json, HomeChildrenAdsData& data);

}  // namespace QEV::PopularNotify
