/*
 * Finds out at start-up whether the store has a newer version than the installed one and prompts
 * for the update. StaticAwake queues CheckVersion, which either starts PageRoutine or goes
 * straight to ShowCheckResult; the routine ends there too, after CompareVersion has updated the
 * saved state. The prefs are the only link between the check and the prompt, so a known update is
 * offered without a connection as well. Listeners of OnVersionChecked are told once the prefs have
 * changed.
 */
#include "framework/store/CheckVersionModule.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Startup.h"
#include "foundation/analytics/AnalyticsManager.h"
#include "foundation/core/AwakeStatic.h"
#include "foundation/core/NextFrameCall.h"
#include "foundation/core/RoutineHandler.h"
#include "foundation/store/ConstSettings.h"
#include "foundation/utils/Utils.h"
#include "framework/ui/WarningPanel.h"

namespace QEV {

OLLOP_STARTUP(engine::StartupPhase::AfterSceneLoad, "CheckVersionModule", &CheckVersionModule::StaticAwake);

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Plain http is accepted only from this machine (a local test server).
bool IsLoopbackHttp(const std::string& host) {
  for (const char* prefix : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
    const std::string p(prefix);
    // The character after the prefix has to end the host name, so a port or a path may follow, but
    // a longer name that merely begins with "localhost" does not pass.
    if (host.starts_with(p) && (host.size() == p.size() || host[p.size()] == ':' || host[p.size()] == '/')) {
      return true;
    }
  }
  return false;
}

// Each dotted part's leading digits as a number, saturating.
std::vector<uint64_t> DottedParts(std::string_view text) {
  std::vector<uint64_t> parts;
  size_t start = 0;
  while (start <= text.size()) {
    // A missing dot is clamped to the text's end, so the last part sets start to size + 1 and ends
    // the loop. "1.20b.0" gives 1, 20, 0, and the trailing zero is then dropped so that it equals
    // "1.20".
    const size_t dot = std::min(text.find('.', start), text.size());
    uint64_t value = 0;
    for (size_t i = start; i < dot && IsDigit(text[i]); ++i) {
      // Clamping after each digit keeps value at or below UINT32_MAX before the next
      // multiplication by 10, so the 64-bit sum cannot overflow however long the part is.
      value = std::min<uint64_t>(value * 10 + static_cast<uint64_t>(text[i] - '0'), UINT32_MAX);
    }
    parts.push_back(value);
    start = dot + 1;
  }
  while (!parts.empty() && parts.back() == 0) parts.pop_back();
  return parts;
}

// The characters after the version label, at most the window's length.
std::optional<std::string_view> VersionWindow(std::string_view page) {
  const std::string_view label(CheckVersionModule::kVersionLabel);
  const size_t at = page.find(label);
  if (at == std::string_view::npos) return std::nullopt;
  // The label itself ends in "<", so the window starts inside the tag that follows and its first
  // ">" closes that tag. The result is a view into `page`, which has to outlive it.
  return page.substr(at + label.size(), CheckVersionModule::kVersionWindow);
}

// The version text that starts right after the ">" at `close` (up to the next
// "<" or the window's end), when a digit follows it.
std::optional<std::string> VersionAfter(std::string_view window, size_t close) {
  // In "a>1.4.2<b" the ">" at 1 gives "1.4.2". A ">" that is the window's last character, or is
  // followed by anything but a digit, gives nothing and the caller tries the next one.
  const size_t from = close + 1;
  if (from >= window.size() || !IsDigit(window[from])) return std::nullopt;
  const size_t end = window.find('<', from);
  return std::string(window.substr(from, end == std::string_view::npos ? std::string_view::npos : end - from));
}

}  // namespace

engine::Event<uint32_t>& CheckVersionModule::OnVersionChecked() {
  static engine::Event<uint32_t> event;
  return event;
}

void CheckVersionModule::StaticAwake() {
  AwakeStatic::Done<CheckVersionModule>();
  if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
  NextFrameCall::Add(&CheckVersionModule::CheckVersion);
}

void CheckVersionModule::CheckVersion() {
  if (engine::Application::internetReachability() != engine::Application::NetworkReachability::NotReachable &&
      Utils::HasTimePassed(kDateLastCheckKey, 1)) {
    RoutineHandler::Start(PageRoutine());
    return;
  }
  ShowCheckResult();
}

std::string CheckVersionModule::StorePageURL() {
  return ConstSettings::storeHosts().play_store + "/store/apps/details?id=" + ConstSettings::GetApplicationAlias() +
         "&hl=en";
}

engine::Routine CheckVersionModule::PageRoutine() {
  const std::string host = ConstSettings::storeHosts().play_store;
  engine::WebRequestOptions options;
  options.httpsOnly = !IsLoopbackHttp(host);
  options.maxBytes = kMaxPageBytes;
  std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Get(StorePageURL(), options);
  co_await request;

  if (request->failed()) {
    engine::Log::Warning("Check version on market fail! Error:" + request->error());
  } else {
    // The time is saved for a good download even if no version is found in it, so such a page is
    // not fetched again the same day. A failed download leaves the time alone and is tried again
    // at the next check.
    Utils::SetCurrentTimeToPref(kDateLastCheckKey);
    // The window is a view, not a copy, so the request is released only after the loop has
    // finished with it. Without a label or a version CompareVersion is not called, and an update
    // saved earlier stays known.
    const std::optional<std::string_view> window = VersionWindow(request->text());
    if (window) {
      // One ">" a frame, as the page is read.
      for (size_t close = window->find('>'); close != std::string_view::npos; close = window->find('>', close + 1)) {
        if (std::optional<std::string> version = VersionAfter(*window, close)) {
          CompareVersion(*version);
          break;
        }
        co_await engine::NextFrame{};
      }
    }
  }
  request.reset();
  // Reached after a failure too, so an update saved by an earlier check is still offered.
  ShowCheckResult();
}

// The same search as in PageRoutine without the frame waits; a change to one loop belongs in the
// other.
std::string CheckVersionModule::FindVersion(std::string_view page) {
  const std::optional<std::string_view> window = VersionWindow(page);
  if (!window) return {};
  for (size_t close = window->find('>'); close != std::string_view::npos; close = window->find('>', close + 1)) {
    if (std::optional<std::string> version = VersionAfter(*window, close)) return *version;
  }
  return {};
}

int CheckVersionModule::CompareDotted(std::string_view a, std::string_view b) {
  const std::vector<uint64_t> left = DottedParts(a);
  const std::vector<uint64_t> right = DottedParts(b);
  // Numeric parts make "1.10" newer than "1.9", where a text comparison would say the opposite.
  // "1.2" and "1.2.0" are equal.
  for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
    const uint64_t l = i < left.size() ? left[i] : 0;
    const uint64_t r = i < right.size() ? right[i] : 0;
    if (l != r) return l < r ? -1 : 1;
  }
  return 0;
}

void CheckVersionModule::CompareVersion(const std::string& loadedVersion) {
  const uint32_t number = ConstSettings::GetVersionNumber(loadedVersion);
  if (CompareDotted(loadedVersion, engine::Application::version()) > 0) {
    engine::Prefs::SetInt(kRequiredVersionKey, static_cast<int>(number));
    engine::Prefs::SetString(kRequiredVersionTextKey, loadedVersion);
    // The date is written only when absent, so a still newer release does not restart the days
    // counted in ShowCheckResult.
    if (!engine::Prefs::HasKey(kDateFirstRequiredKey)) Utils::SetCurrentTimeToPref(kDateFirstRequiredKey);
  } else {
    // Without an update all three keys go; the date has to go with them so that the next update
    // gets its full period.
    engine::Prefs::DeleteKey(kDateFirstRequiredKey);
    engine::Prefs::DeleteKey(kRequiredVersionKey);
    engine::Prefs::DeleteKey(kRequiredVersionTextKey);
  }
  NextFrameCall::SavePrefs();
  // Raised after the prefs are changed, because UpdateAppButton answers by calling
  // IsAvailableUpdateApp, which reads them. It is raised with the page's number even when that
  // version is not newer.
  Utils::Guarded("CheckVersionModule", [&] { OnVersionChecked().Invoke(number); });
}

bool CheckVersionModule::IsAvailableUpdateApp() {
  const int required = engine::Prefs::GetInt(kRequiredVersionKey, 0);
  if (required <= 0) return false;
  // Saved by this build: compare part by part; an older save has the number only.
  const std::string text = engine::Prefs::GetString(kRequiredVersionTextKey, "");
  // Compared with the version installed now, so a saved update stops counting once the player has
  // installed it, before any new check clears the keys.
  if (!text.empty()) return CompareDotted(text, engine::Application::version()) > 0;
  return static_cast<uint32_t>(required) > ConstSettings::GetVersionNumber();
}

void CheckVersionModule::ShowCheckResult() {
  if (!IsAvailableUpdateApp()) return;
  const bool forced = Utils::HasTimePassed(kDateFirstRequiredKey, kForceAfterDays, false);
  WarningPanel& panel = WarningPanel::ShowUpdateApplication();
  panel.OnAccept(&CheckVersionModule::OnUpdateAppAccept, false);
  // In the forced form the cancel is logged before the game quits, and the fade click is given no
  // handler. Otherwise the fade click counts as a cancel.
  if (forced) {
    panel
        .OnCancel(
            [] {
              OnUpdateAppCancel();
              engine::Application::Quit();
            },
            false)
        .OnFadeClick(nullptr, false);
  } else {
    panel.OnCancel(&CheckVersionModule::OnUpdateAppCancel, true)
        .OnFadeClick(&CheckVersionModule::OnUpdateAppCancel, true);
  }
}

void CheckVersionModule::OnUpdateAppAccept() {
  AnalyticsManager::Log(AnalyticsEvents::VersionApplication, "Choice update");
}

void CheckVersionModule::OnUpdateAppCancel() {
  AnalyticsManager::Log(AnalyticsEvents::VersionApplication, "Cancel update");
}

}  // namespace QEV
