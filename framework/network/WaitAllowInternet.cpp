/*
 * Decides frame by frame whether a download may go on, and manages the warning panel meanwhile.
 * MoveNext tests the network first, then the caller's wish to wait, then a change of reachability,
 * and only after these may ShowPanel run. `dialogVisible_` and `panel` are set together there and
 * cleared together in HideMessage.
 */
#include "framework/network/WaitAllowInternet.h"

#include <utility>

#include "engine/platform/Application.h"
#include "framework/localization/LocalizationManager.h"

namespace QEV {
namespace {

using Reachability = engine::Application::NetworkReachability;

bool IsRussian() { return LocalizationManager::GetLanguage() == Language::Russian; }

}  // namespace

WaitAllowInternet::WaitAllowInternet(std::function<bool()> isStillWaitReachable,
                                     std::function<bool()> isDisplayDialogFn)
    : IsStillWaitReachable(std::move(isStillWaitReachable)), isDisplayDialog(std::move(isDisplayDialogFn)) {}

std::string WaitAllowInternet::LangTextWaitNetworcConnection() {
  return IsRussian() ? "Ожидание сетевого подключения" : "Waiting for network connection";
}

bool WaitAllowInternet::MoveNext() {
  const int r = static_cast<int>(engine::Application::internetReachability());
  // A local network ends the wait whatever the flag says; mobile data does so only without the
  // restriction. Since the flag is read anew here, cancelling the mobile data panel ends the wait
  // at the next step.
  if (r == static_cast<int>(Reachability::ReachableViaLocalAreaNetwork) ||
      (r == static_cast<int>(Reachability::ReachableViaCarrierDataNetwork) && !isUseWiFiOnly)) {
    HideMessage();
    return false;
  }
  if (IsStillWaitReachable && !IsStillWaitReachable()) {
    HideMessage();
    return false;
  }
  // A panel on screen was worded for the former reachability, so a change closes it and uses up
  // this step. A new panel can appear at the next step at the earliest, if the value has held.
  if (r != currentReachability_) {
    currentReachability_ = r;
    HideMessage();
    return true;
  }
  // Asked even while the panel is up, so an answer of false also closes a panel already shown.
  if (isDisplayDialog && !isDisplayDialog()) {
    HideMessage();
    return true;
  }
  // The flag decides here, not the panel's existence: a panel that has gone by itself is not shown
  // again until HideMessage has cleared the flag.
  if (dialogVisible_) return true;
  ShowPanel(r);
  return true;
}

void WaitAllowInternet::ShowPanel(int reachability) {
  const bool russian = IsRussian();
  WarningPanel* shown = nullptr;
  if (reachability == static_cast<int>(Reachability::ReachableViaCarrierDataNetwork)) {
    WarningPanel& p = WarningPanel::Show(
        russian ? "Рекомендуется использовать только сеть WiFi" : "Recommended to use WiFi only", true, true);
    // Accepting keeps the box's answer; cancelling lifts the restriction.
    auto keepAnswer = [handle = engine::Ref<WarningPanel>(&p)] {
      // When the panel is gone or gives no toggle value, the restriction stays as it was.
      bool wifiOnly = true;
      if (handle && handle->TryGetToggleValue(wifiOnly)) isUseWiFiOnly = wifiOnly;
    };
    p.SetToggle(russian ? "Использовать WiFi сеть" : "Using WiFi only", nullptr, true)
        .OnAccept(engine::Action::Owned(&p, keepAnswer), true)
        .OnCancel(&WaitAllowInternet::WarningMessageCancel, true);
    shown = &p;
  } else {
    shown = &WarningPanel::Show(LangTextWaitNetworcConnection(), true, true);
  }
  dialogVisible_ = true;
  panel = engine::Ref<WarningPanel>(shown);
}

void WaitAllowInternet::HideMessage() {
  if (!dialogVisible_) return;
  // The panel may have been destroyed before this wait lets go of it, hence the test.
  if (panel) panel->HideMessage();
  panel.reset();
  dialogVisible_ = false;
}

}  // namespace QEV
