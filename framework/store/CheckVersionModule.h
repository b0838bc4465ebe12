#pragma once
// On Android, at most once a day, reads the version that this app's public
// store page shows. A newer version is remembered and offered in the warning
// panel at every start; fourteen days after it was first seen, the
// dialogue's cancel button quits the game. The store page is outside input:
// its size is capped and only a short window after the version label is read.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/routines/Routine.h"

namespace QEV {

class CheckVersionModule {
 public:
  CheckVersionModule() = delete;

  static constexpr const char* kDateLastCheckKey = "dateVersLastCheck";
  static constexpr const char* kRequiredVersionKey = "requereVersionUpdate";
  static constexpr const char* kDateFirstRequiredKey = "dateFirstRequereUpdate";
  // The newer version as the store wrote it, so that it compares part by part.
  static constexpr const char* kRequiredVersionTextKey = "requereVersionUpdateText";
  static constexpr const char* kVersionLabel = ">Current Version<";
  static constexpr size_t kVersionWindow = 100;
  static constexpr size_t kMaxPageBytes = 4u * 1024u * 1024u;
  static constexpr int kForceAfterDays = 14;

  // The number read from the store page, after each successful comparison.
  static engine::Event<uint32_t>& OnVersionChecked();

  // The static start-up entry: on Android the check runs on the next frame.
  static void StaticAwake();
  // With internet and a day after the last good answer: reads the store
  // page; otherwise shows the dialogue from what was saved.
  static void CheckVersion();
  // A newer version than the installed one is known.
  static bool IsAvailableUpdateApp();
  static void ShowCheckResult();
  // Saves or clears the known update for the version text of the page.
  static void CompareVersion(const std::string& loadedVersion);
  static void OnUpdateAppAccept();
  static void OnUpdateAppCancel();

  // The store page's address for this app.
  static std::string StorePageURL();
  // The version text after the label, read the way the page routine does,
  // all at once; empty when there is none.
  static std::string FindVersion(std::string_view page);
  // Compares dotted versions by their numeric parts (missing parts are 0):
  // negative, zero or positive.
  static int CompareDotted(std::string_view a, std::string_view b);

 private:
  static engine::Routine PageRoutine();
};

}  // namespace QEV
