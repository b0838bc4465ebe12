// Loading the provider order for the in-house mediation: the cached order
// while it is fresh, else the download routine with its retries.
#include <chrono>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "ads/core/AdsManager.h"
#include "ads/core/AdsSettings.h"
#include "ads/core/AdsSettingsData.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/store/MakerServers.h"
#include "foundation/utils/Utils.h"

namespace QEV::ADS {
namespace {

using engine::Application;

// Game time between attempts; the wait stands still while the game is paused.
constexpr float kRetrySeconds = 300.0f;
constexpr auto kCacheFresh = std::chrono::hours(1);
// Each attempt ends within this, so a dead server costs one wait, not a hang.
constexpr long kRequestTimeoutSeconds = 15;
constexpr size_t kMaxOrderBytes = 256u * 1024u;

void Hand(const AdsSettings::LoadComplete& complete, const std::shared_ptr<AdsSettingsData>& data) {
  if (data) Utils::Guarded("AdsSettings", [&] { complete(data); });
}

// The built-in order, with the house network's last fallback where it is used.
void HandCurrent(const AdsSettings::LoadComplete& complete) {
  const std::shared_ptr<AdsSettingsData> current = AdsSettings::settings();
  if (current) current->AddTargetAdToEnd();
  Hand(complete, current);
}

std::shared_ptr<AdsSettingsData> NewMergeRecord() {
  auto record = std::make_shared<AdsSettingsData>();
  record->SetEmptyForOverwrite();
  return record;
}

// The order's address, or empty (logged) when none can be asked.
std::string RemoteUrl() {
  std::string url;
  try {
    url = AdsSettingsData::BuildRemoteUrl("", Application::platform());
  } catch (const std::exception& e) {
    Utils::LogException(e, "Load remote skipped");
    return {};
  }
  if (!MakerServers::IsFetchAllowed(url)) {
    AdsManager::LogError("Load remote skipped: the promotion server must be reached over https");
    return {};
  }
  return url;
}

engine::Routine DownloadRoutine(AdsSettings::LoadComplete complete) {
  const std::string url = RemoteUrl();
  if (url.empty()) {
    HandCurrent(complete);
    co_return;
  }
  AdsManager::Log("LoadRemote:" + url);
  engine::WebRequestOptions options;
  options.timeoutSeconds = kRequestTimeoutSeconds;
  options.maxBytes = kMaxOrderBytes;
  // Plain http only reaches the accepted stand-in server, never elsewhere by redirect.
  options.httpsOnly = !url.starts_with("http://");

  bool failed_before = false;
  while (true) {
    while (Application::internetReachability() == Application::NetworkReachability::NotReachable)
      co_await engine::NextFrame{};

    std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(url, options);
    co_await request;
    std::string text;
    std::string problem;
    if (request->failed()) {
      problem = "AdsRemoteSettings load failed with error: " + request->error() +
                " |Core:" + std::to_string(request->responseCode());
    } else {
      text = Utils::Trimmed(request->text());
      if (text.empty()) problem = "AdsRemoteSettings downloaded empty data";
    }
    request.reset();

    if (problem.empty()) {
      // A fresh record each time: a broken answer leaves nothing behind.
      auto result = NewMergeRecord();
      if (result->Overwrite(text)) {
        NextFrameCall::Add(engine::Action([text] { AdsSettings::SaveRemoteToCache(text); }));
        Utils::SetCurrentTimeToPref(AdsSettings::time_stamp_remote_update_prefs);
        if (const auto current = AdsSettings::settings()) result->Overwrite(*current, false);
        AdsSettings::SetSettings(result);
        AdsManager::Log("AdsRemoteSettings loaded new version");
        Hand(complete, result);
        co_return;
      }
      problem = "AdsRemoteSettings downloaded data without a provider order";
    }

    // Said once; later attempts retry quietly (in the debug log only).
    if (failed_before) {
      AdsManager::Log(problem);
    } else {
      failed_before = true;
      AdsManager::LogError(problem);
      const std::string path = AdsSettings::RemoteCachePath();
      if (engine::Files::Exists(path) && AdsSettings::LoadFromChache(path, NewMergeRecord(), complete)) co_return;
      HandCurrent(complete);
    }
    co_await engine::WaitForSeconds{kRetrySeconds};
  }
}

}  // namespace

std::string AdsSettings::RemoteCachePath() {
  return Application::temporaryCachePath() + "/" + settings_local_cache_file_name;
}

void AdsSettings::Load(LoadComplete complete) {
  if (Application::isEditor()) {
    Hand(complete, hooks.createForEditor ? hooks.createForEditor() : settings());
    return;
  }
  const engine::RuntimePlatform platform = Application::platform();
  if (platform != engine::RuntimePlatform::Android && platform != engine::RuntimePlatform::IPhonePlayer) {
    Hand(complete, settings());
    return;
  }
  const std::string path = RemoteCachePath();
  if (engine::Files::Exists(path) && !Utils::HasTimePassed(time_stamp_remote_update_prefs, kCacheFresh) &&
      LoadFromChache(path, NewMergeRecord(), complete))
    return;
  RoutineHandler::Start(DownloadRoutine(std::move(complete)));
}

bool AdsSettings::LoadFromChache(const std::string& path, std::shared_ptr<AdsSettingsData> result,
                                 const LoadComplete& complete) {
  std::string text;
  try {
    const std::vector<uint8_t> bytes = engine::Files::ReadAllBytes(path, kMaxOrderBytes);
    text.assign(bytes.begin(), bytes.end());
  } catch (const std::exception& e) {
    engine::Log::Error(log_tag() + "AdsRemoteSettings cache not read: " + e.what());
  }
  if (!result) return false;
  // Committed only whole: a cache that does not parse changes nothing.
  auto fresh = std::make_shared<AdsSettingsData>(*result);
  if (!fresh->Overwrite(text)) return false;
  AdsManager::Log("AdsRemoteSettings loaded from cache");
  if (const auto current = settings()) fresh->Overwrite(*current, false);
  SetSettings(fresh);
  Hand(complete, fresh);
  return true;
}

void AdsSettings::SaveRemoteToCache(const std::string& json_data) {
  try {
    const std::string path = RemoteCachePath();
    engine::Files::CreateDirectory(std::filesystem::path(path).parent_path());
    engine::Files::WriteAllBytes(path, std::span(reinterpret_cast<const uint8_t*>(json_data.data()), json_data.size()));
  } catch (const std::exception& e) {
    engine::Log::Error(log_tag() + "AdsRemoteSettings cache not written: " + e.what());
  }
}

}  // namespace QEV::ADS
