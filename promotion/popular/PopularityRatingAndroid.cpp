#include "promotion/popular/PopularityRatingAndroid.h"

#include <exception>
#include <limits>
#include <optional>

#include "engine/android/JavaClass.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "foundation/utils/Utils.h"

namespace QEV::PopularNotify {
namespace {

constexpr const char* kCallPrefix = "PopularityRating: priority plugin call failed:";
constexpr const char* kMissing = "PopularityData: com.zavedivaza.priorityapp.Priority class not found!";

// A build without the plugin (or with one that cannot be used) says so once
// a run, not at every rating object and language change.
void ReportMissingPlugin(const std::exception* cause = nullptr) {
  static bool reported = false;
  if (reported) return;
  reported = true;
  if (cause) {
    Utils::LogException(*cause, std::string(kMissing) + "\n");
  } else {
    engine::Log::Error(kMissing);
  }
}

}  // namespace

PopularityRatingAndroid::PopularityRatingAndroid() {
  positionLocal = NOT_POPULAR;
  if (engine::Application::isEditor()) return;
  try {
    const engine::android::JavaClass plugin(native_class_name);
    if (plugin.IsValid()) native_class = plugin.New();
  } catch (const std::exception&) {
    native_class = nullptr;
  }
  if (!native_class) ReportMissingPlugin();
}

PopularityRatingAndroid::~PopularityRatingAndroid() { native_class = nullptr; }

void PopularityRatingAndroid::SetLanguage(Language lang) {
  try {
    const engine::android::JavaClass plugin(native_class_name);
    if (!plugin.IsValid()) return ReportMissingPlugin();
    plugin.CallStatic("setSelectedLanguage", EnumToString(lang));
  } catch (const std::exception& e) {
    ReportMissingPlugin(&e);
  }
}

template <class R, class... A>
R PopularityRatingAndroid::Query(const char* member, R fallback, A&&... args) {
  if (!native_class) return fallback;
  try {
    return native_class->Call<R>(member, std::forward<A>(args)...);
  } catch (const std::exception& e) {
    Utils::LogException(e, std::string(kCallPrefix) + " " + member);
    return fallback;
  }
}

template <class... A>
void PopularityRatingAndroid::Send(const char* member, A&&... args) {
  if (!native_class) return;
  try {
    native_class->Call(member, std::forward<A>(args)...);
  } catch (const std::exception& e) {
    Utils::LogException(e, std::string(kCallPrefix) + " " + member);
  }
}

void PopularityRatingAndroid::Dispose() { native_class = nullptr; }

void PopularityRatingAndroid::InitNativePopularityData(const std::string& jsonData) {
  Send("loadPopularityData", jsonData);
}

void PopularityRatingAndroid::FindSelfInRatingList() {
  if (!native_class) return;
  positionInRatingList = Query<int32_t>("setPriorityList", NOT_EXIST_IN_LIST);
  if (positionInRatingList == NOT_FOUND_LIST) {
    engine::Log::Error(
        "PopularityRating: Rating list not found. Try call InitPopularityData() before InitRatingList().");
    positionInRatingList = NOT_EXIST_IN_LIST;
  }
}

void PopularityRatingAndroid::FindAllInstalledApps() { Query<int32_t>("setInstalledApplication", 0); }

std::vector<std::string> PopularityRatingAndroid::GetInstalledAlias() {
  const std::optional<std::string> list = Query<std::optional<std::string>>("getInstalledList", std::nullopt);
  std::vector<std::string> aliases;
  if (!list) return aliases;
  size_t start = 0;
  while (start <= list->size()) {
    const size_t end = std::min(list->find('\n', start), list->size());
    if (end > start) aliases.push_back(list->substr(start, end - start));
    start = end + 1;
  }
  return aliases;
}

void PopularityRatingAndroid::InitLocalRatingPosition() {
  positionLocal = Query<int32_t>("setPriorityPosition", positionLocal);
}

int PopularityRatingAndroid::GetLastRatingPosition() { return Query<int32_t>("getLastPriorityPosition", NOT_POPULAR); }

void PopularityRatingAndroid::CancelSelfNotifications() { Send("cancelNotify"); }

void PopularityRatingAndroid::СheckOtherLocalRatingModules() { Send("callCheckAllApplications"); }

void PopularityRatingAndroid::BuildNotifications() { Send("buildNotification"); }

void PopularityRatingAndroid::SetModeScheduleNotify(uint8_t mode) {
  Send("setModeScheduleNotify", static_cast<int8_t>(mode));
}

void PopularityRatingAndroid::SetNotificationStyle(int style, const std::string& background) {
  Send("setNotificationStyle", static_cast<int32_t>(style), background);
}

void PopularityRatingAndroid::SetBrandName(const std::string& brandName) { Send("setBrandName", brandName); }

void PopularityRatingAndroid::SetNotificationText(const std::string& title, const std::string& message) {
  Send("setNotificationText", title, message);
}

void PopularityRatingAndroid::SetNotificationTextFromServer() { Send("clearNotificationText"); }

int PopularityRatingAndroid::GetStoredDataVersion() {
  return Query<int32_t>("getStoredDataVersion", std::numeric_limits<int32_t>::max());
}

void PopularityRatingAndroid::SetStoredDataVersion(int version) {
  Send("setStoredDataVersion", static_cast<int32_t>(version));
}

std::string PopularityRatingAndroid::GetPopularityDataPath() {
  const std::string fallback = PopularityRating::GetPopularityDataPath();
  if (!native_class) return fallback;
  return Query<std::optional<std::string>>("getPopularityDataPath", std::optional<std::string>(fallback))
      .value_or(fallback);
}

}  // namespace QEV::PopularNotify
