#pragma once
// The developer panel's access setting "DevPanelSettings": the PIN that opens
// the panel and how many wrong PINs in a row lock the entry, and for how long
// (real seconds). The PIN is never logged.
#include <string>

namespace QEV {

class PanelSettings {
 public:
  PanelSettings() = delete;

  static constexpr const char* settings_resource = "DevPanelSettings";

  // The expected PIN; empty (logged, without a value) when the setting is
  // missing or malformed, and an empty PIN opens nothing.
  static const std::string& Pin();
  static int MaxWrongAttempts();
  static float LockoutSeconds();

  // The attempts of this run: a wrong PIN counts, the right one clears the
  // count. After MaxWrongAttempts wrong ones every attempt is refused until
  // LockoutSeconds of real time have passed.
  static bool IsLocked();
  // Whether `pin` is `expected` (never when that is empty); refused (false)
  // while locked.
  static bool TryPin(const std::string& pin, const std::string& expected);
};

}  // namespace QEV
