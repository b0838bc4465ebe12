#include "promotion/popular/PopularityRating.h"

#include <limits>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Startup.h"
#include "engine/resources/Resources.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/store/MakerServers.h"
#include "foundation/utils/Utils.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/settings/QEVSettings.h"
#include "promotion/popular/HomeChildrenAdsData.h"
#include "promotion/popular/PopularityRatingAndroid.h"

namespace QEV::PopularNotify {

OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "PopularityRating",
              [] { PopularityRating::InitDefault(); });

namespace {

using engine::RuntimePlatform;

// The largest local copy read back.
constexpr size_t kMaxLocalCopyBytes = 4 * PopularityData::kMaxDownloadBytes;

bool InWindowsOrMacEditor() {
  const RuntimePlatform platform = engine::Application::platform();
  return engine::Application::isEditor() &&
         (platform == RuntimePlatform::WindowsPlayer || platform == RuntimePlatform::OSXPlayer);
}

std::string ReadLocalCopy(const std::string& path) {
  if (path.empty() || !engine::Files::Exists(path)) return {};
  try {
    const std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(path, kMaxLocalCopyBytes);
    return std::string(bytes.begin(), bytes.end());
  } catch (const std::exception& e) {
    Utils::LogException(e, "PopularityRating: Read data error:");
    return {};
  }
}

}  // namespace

engine::Event<const PopularityData&, PopularityRating&>& PopularityRating::initializeEvent() {
  static engine::Event<const PopularityData&, PopularityRating&> event;
  return event;
}

int PopularityRating::GetStoredDataVersion() { return std::numeric_limits<int>::max(); }

std::string PopularityRating::GetPopularityDataPath() {
  return engine::Application::persistentDataPath() + "/LocalPriorityGames.json";
}

void PopularityRating::InitDefault() {
  AwakeStatic::Done<PopularityRating>();
  std::shared_ptr<PopularityRating> rating = Builder();
  if (!rating) return;
  Subscribe();
  const int delayDays = engine::Prefs::GetInt(delayDaysCheckDataPref, 1);
  if (engine::Application::isEditor() || !Utils::HasTimePassed(dataNextCheckDatePref, delayDays)) {
    rating->InitDefault(std::string());
    return;
  }
  RoutineHandler::Start(PopularityData::DownloadData(
      dataFileServerURL(), [rating](const std::string& text) { rating->InitDefault(text); }));
}

std::shared_ptr<PopularityRating> PopularityRating::Builder() {
  if (engine::Application::platform() == RuntimePlatform::Android) return std::make_shared<PopularityRatingAndroid>();
  if (InWindowsOrMacEditor()) return std::make_shared<PopularityRating>();
  return nullptr;
}

void PopularityRating::Subscribe() {
  if (engine::Application::platform() != RuntimePlatform::Android) return;
  LocalizationManager::OnLanguageLoaded().Add(&PopularityRatingAndroid::SetLanguage);
  PopularityRatingAndroid::SetLanguage(Languages::GetLanguage());
}

void PopularityRating::Unsubscribe() {
  LocalizationManager::OnLanguageLoaded().Remove(&PopularityRatingAndroid::SetLanguage);
}

void PopularityRating::OnInitialize(InitializeHandler callback) {
  if (!callback) throw engine::ArgumentNullException("PopularityRating OnInitialize");
  if (!dataReady) {
    initializeEvent().Add(std::move(callback));
    return;
  }
  std::shared_ptr<PopularityRating> rating = Builder();
  if (!rating) return;
  std::string used;
  if (rating->LoadData(std::string(), used)) callback(rating->popularityData, *rating);
  rating->Dispose();
}

int PopularityRating::FindAliasInList(const std::string& alias, const std::vector<std::string>& list) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == alias) return static_cast<int>(i);
  return NOT_EXIST_IN_LIST;
}

std::string PopularityRating::dataFileServerURL() {
  const RuntimePlatform platform = engine::Application::platform();
  const bool editor = engine::Application::isEditor();
  std::string folder;
  if (platform == RuntimePlatform::IPhonePlayer || (editor && platform == RuntimePlatform::OSXPlayer)) {
    folder = "IOS";
  } else if (platform == RuntimePlatform::Android || (editor && platform == RuntimePlatform::WindowsPlayer)) {
    folder = "Android";
  }
  return MakerServers::origins().data + "/QEVData/" + folder + QEVSettings::settings().ads_target_group +
         fileOnServer;
}

bool PopularityRating::LoadData(const std::string& dataJson, std::string& usedText) {
  if (!dataJson.empty()) {
    Utils::SetCurrentTimeToPref(dataNextCheckDatePref);
    usedText = dataJson;
  } else {
    usedText = ReadLocalCopy(GetPopularityDataPath());
    if (usedText.empty()) {
      std::optional<std::string> builtIn = engine::Resources::LoadText(dataFileResourcePath);
      if (!builtIn) {
        engine::Log::Error(
            "PopularityRating: PopularityData not found. Initialization Popularity modules are canceled.");
        return false;
      }
      usedText = std::move(*builtIn);
    }
  }
  try {
    popularityData = PopularityData::Parse(usedText);
  } catch (const std::exception& e) {
    Utils::LogException(e, "PopularityRating");
    return false;
  }
  return true;
}

void PopularityRating::InitDefault(const std::string& dataJson) {
  std::string text;
  if (!LoadData(dataJson, text)) return;
  engine::Prefs::SetInt(delayDaysCheckDataPref, popularityData.delayUpdateDays);
  NextFrameCall::SavePrefs();
  if (GetStoredDataVersion() < popularityData.version) {
    RoutineHandler::Start(UpdateLocalData(shared_from_this(), std::move(text)));
    return;
  }
  positionLocal = GetLastRatingPosition();
  RebuildChildrenAndFinish();
}

void PopularityRating::RebuildChildrenAndFinish() {
  HomeChildrenAdsData::InitChildrenAds(&popularityData, *this);
  NextFrameCall::Add([self = shared_from_this()] { self->InitializeDoneCall(); });
}

engine::Routine PopularityRating::UpdateLocalData(std::shared_ptr<PopularityRating> self, std::string text) {
  const std::string path = self->GetPopularityDataPath();
  if (path.empty()) {
    engine::Log::Error("PopularityRating: Can not be saved because native GetPopularityDataPath() is empty.");
  } else {
    try {
      engine::Files::WriteAllBytes(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    } catch (const std::exception& e) {
      Utils::LogException(e, "PopularityRating: write cache data error:");
    }
    self->SetStoredDataVersion(self->popularityData.version);
  }
  co_await engine::NextFrame{};
  self->InitNativePopularityData(text);
  co_await engine::NextFrame{};
  self->FindSelfInRatingList();
  if (self->positionInRatingList == NOT_EXIST_IN_LIST) {
    self->positionInRatingList = NOT_POPULAR;
    self->RebuildChildrenAndFinish();
    co_return;
  }
  co_await engine::NextFrame{};
  self->FindAllInstalledApps();
  co_await engine::NextFrame{};
  self->InitLocalRatingPosition();
  co_await engine::NextFrame{};
  self->CancelSelfNotifications();
  co_await engine::NextFrame{};
  self->СheckOtherLocalRatingModules();
  co_await engine::NextFrame{};
  const QEVSettingsData& settings = QEVSettings::settings();
  self->SetNotificationStyle(settings.popul_notify_style, settings.popul_notify_background_res);
  co_await engine::NextFrame{};
  self->SetBrandName(settings.ads_target_group);
  co_await engine::NextFrame{};
  self->BuildNotifications();
  AnalyticsManager::Log(AnalyticsEvents::Notification, "Rating", self->positionLocal);
  co_await engine::NextFrame{};
  self->RebuildChildrenAndFinish();
}

void PopularityRating::InitializeDoneCall() {
  if (initializeEvent()) {
    initializeEvent().Invoke(popularityData, *this);
    initializeEvent().Clear();
  }
  Dispose();
  dataReady = true;
}

}  // namespace QEV::PopularNotify
