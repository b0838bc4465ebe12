#pragma once
// The popularity list at start-up: downloaded from the maker's data server on
// its own schedule (at most once a day, as the list says), kept as a local
// copy, handed step by step to the priority plugin when its version is new
// to the device, and then turned into the home-ads chest's selection of
// children's games. The base class serves the editors and has no plugin;
// PopularityRatingAndroid forwards the native steps to the plugin.
//
// Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Event.h"
#include "engine/routines/Routine.h"
#include "promotion/popular/PopularityData.h"

namespace QEV::PopularNotify {

class PopularityRating : public std::enable_shared_from_this<PopularityRating> {
 public:
  static constexpr const char* fileOnServer = "PriorityGames.json";
  static constexpr const char* dataFileResourcePath = "QEVPriorityGames";
  static constexpr const char* delayDaysCheckDataPref = "PriorityLogicDelayDays";
  static constexpr const char* dataNextCheckDatePref = "PriorityLogicCheckDate";

  // This game is not in the list.
  static constexpr int NOT_EXIST_IN_LIST = -5;
  // The plugin has no list.
  static constexpr int NOT_FOUND_LIST = -10;
  static constexpr int NOT_POPULAR = -1;

  using InitializeHandler = engine::Delegate<void(const PopularityData&, PopularityRating&)>;
  // Called once when the start-up processing has finished, then cleared.
  static engine::Event<const PopularityData&, PopularityRating&>& initializeEvent();
  // The start-up processing has finished in this process.
  static inline bool dataReady = false;

  // This game's rank among the maker's games on the device, as the plugin
  // reports it.
  int positionLocal = NOT_POPULAR;
  // This game's 1-based position in the list's `rating`, or a code above.
  int positionInRatingList = NOT_EXIST_IN_LIST;
  PopularityData popularityData;

  PopularityRating() = default;
  virtual ~PopularityRating() = default;
  PopularityRating(const PopularityRating&) = delete;
  PopularityRating& operator=(const PopularityRating&) = delete;

  // The native steps; the base does nothing and answers with the fallbacks.
  virtual void Dispose() {}
  virtual void InitNativePopularityData(const std::string& /*jsonData*/) {}
  virtual void FindSelfInRatingList() {}
  virtual void FindAllInstalledApps() {}
  // The maker's games installed on the device.
  virtual std::vector<std::string> GetInstalledAlias() { return {}; }
  virtual void InitLocalRatingPosition() {}
  virtual int GetLastRatingPosition() { return NOT_POPULAR; }
  virtual void CancelSelfNotifications() {}
  virtual void СheckOtherLocalRatingModules() {}
  virtual void BuildNotifications() {}
  virtual void SetModeScheduleNotify(uint8_t /*mode*/) {}
  virtual void SetNotificationStyle(int /*style*/, const std::string& /*background*/) {}
  virtual void SetBrandName(const std::string& /*brandName*/) {}
  virtual void SetNotificationText(const std::string& /*title*/, const std::string& /*message*/) {}
  virtual void SetNotificationTextFromServer() {}
  // The list version the plugin last processed; the base's largest int
  // means "never update".
  virtual int GetStoredDataVersion();
  virtual void SetStoredDataVersion(int /*version*/) {}
  // Where the local copy of the list lives.
  virtual std::string GetPopularityDataPath();

  // The static start-up entry (after the first scene).
  static void InitDefault();
  // A rating object for this platform: the plugin's on Android, the base in
  // the Windows and Mac editors, null everywhere else.
  static std::shared_ptr<PopularityRating> Builder();
  // On Android: the plugin follows the game's language.
  static void Subscribe();
  static void Unsubscribe();
  // Calls back with the list once the start-up processing has finished (at
  // once from the local copy when it has). A null callback throws
  // ArgumentNullException.
  static void OnInitialize(InitializeHandler callback);
  // The index of the first entry equal to `alias`, or NOT_EXIST_IN_LIST.
  static int FindAliasInList(const std::string& alias, const std::vector<std::string>& list);
  // The data server's address of the list for this platform.
  static std::string dataFileServerURL();

  // Processes the list: `dataJson` as downloaded, or (when empty) the local
  // copy, else the built-in list.
  void InitDefault(const std::string& dataJson);
  // Ends the processing: calls the initialise listeners, disposes, sets dataReady.
  void InitializeDoneCall();

 private:
  // The list's text into popularityData; false (logged) when there is none
  // or it does not parse.
  bool LoadData(const std::string& dataJson, std::string& usedText);
  static engine::Routine UpdateLocalData(std::shared_ptr<PopularityRating> self, std::string text);
  void RebuildChildrenAndFinish();
};

}  // namespace QEV::PopularNotify
