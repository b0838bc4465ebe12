#pragma once
// A step of a frame-stepped routine that waits for a usable network: a local
// network, or mobile data while downloads are not restricted to Wi-Fi. From
// its second step on it shows the warning panel: a waiting text offline, or
// on mobile data under the Wi-Fi-only restriction a recommendation with a
// check box that can lift it. Main thread only.
#include <functional>
#include <string>

#include "engine/routines/Routine.h"
#include "framework/ui/WarningPanel.h"

namespace QEV {

class WaitAllowInternet : public engine::Enumerator {
 public:
  // No reachability has this value, so the first step always sees a change.
  static constexpr int kUnknownReachability = 255;

  // Downloads over mobile data are not allowed. Lives for the process.
  static inline bool isUseWiFiOnly = true;

  // Asked at each step without a usable network; false ends the wait.
  std::function<bool()> IsStillWaitReachable;
  // Asked before the panel shows; false keeps the wait silent.
  std::function<bool()> isDisplayDialog;

  WaitAllowInternet(std::function<bool()> isStillWaitReachable = nullptr,
                    std::function<bool()> isDisplayDialogFn = nullptr);

  bool dialogVisible() const { return dialogVisible_; }
  int currentReachability() const { return currentReachability_; }

  // One step of the wait; true keeps waiting (one frame).
  bool MoveNext() override;
  engine::Yield Current() const override { return {}; }
  void Reset() override {}

  // "Waiting for network connection" in the current language.
  static std::string LangTextWaitNetworcConnection();
  // Closes this wait's panel if it still exists and forgets it.
  void HideMessage();
  static void WarningMessageCancel() { isUseWiFiOnly = false; }

 private:
  void ShowPanel(int reachability);

  bool dialogVisible_ = false;
  int currentReachability_ = kUnknownReachability;
  engine::Ref<WarningPanel> panel;
};

}  // namespace QEV
