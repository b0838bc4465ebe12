#pragma once
// The popularity steps on Android: each native step is a member of the
// maker's priority plugin. Without the plugin every step is skipped with the
// base's fallback.
#include <string>
#include <vector>

#include "engine/android/JavaValue.h"
#include "framework/settings/Language.h"
#include "promotion/popular/PopularityRating.h"

namespace QEV::PopularNotify {

class PopularityRatingAndroid : public PopularityRating {
 public:
  static constexpr const char* native_class_name = "com.zavedivaza.priorityapp.Priority";

  // Creates the plugin instance outside the editor; a missing plugin is logged.
  PopularityRatingAndroid();
  ~PopularityRatingAndroid() override;

  // The plugin instance, or null.
  engine::android::ObjectRef native_class;

  // Tells the plugin the game's language by its value name.
  static void SetLanguage(Language lang);

  void Dispose() override;
  void InitNativePopularityData(const std::string& jsonData) override;
  void FindSelfInRatingList() override;
  void FindAllInstalledApps() override;
  std::vector<std::string> GetInstalledAlias() override;
  void InitLocalRatingPosition() override;
  int GetLastRatingPosition() override;
  void CancelSelfNotifications() override;
  void СheckOtherLocalRatingModules() override;
  void BuildNotifications() override;
  void SetModeScheduleNotify(uint8_t mode) override;
  void SetNotificationStyle(int style, const std::string& background) override;
  void SetBrandName(const std::string& brandName) override;
  void SetNotificationText(const std::string& title, const std::string& message) override;
  void SetNotificationTextFromServer() override;
  int GetStoredDataVersion() override;
  void SetStoredDataVersion(int version) override;
  std::string GetPopularityDataPath() override;

 private:
  // Calls the instance's member; `fallback` without an instance or when the
  // call fails (logged).
  template <class R, class... A>
  R Query(const char* member, R fallback, A&&... args);
  template <class... A>
  void Send(const char* member, A&&... args);
};

}  // namespace QEV::PopularNotify
