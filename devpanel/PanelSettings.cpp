/*
 * Reads the panel's access setting once, on first use, and keeps the count of wrong entries beside
 * it for the rest of the run. TryPin compares an entry, counts a miss and starts the lock, while
 * IsLocked only compares the clock with the stored end time. No timer is needed to lift a lock.
 */
#include "devpanel/PanelSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace QEV {
namespace {

struct Settings {
  std::string pin;
  int maxWrong = 5;
  float lockout = 60;
};

struct Attempts {
  int wrong = 0;
  double lockedUntil = -1;
};

const Settings& settings() {
  // The result is kept even when loading failed, so the error is logged once and the defaults with
  // an empty PIN stay.
  static const Settings s = [] {
    Settings out;
    const auto text = engine::Resources::LoadText(PanelSettings::settings_resource);
    if (!text) {
      engine::Log::Error("HiddenInformation: the setting \"DevPanelSettings\" is missing");
      return out;
    }
    // Exceptions are off: broken text gives a discarded value, which fails the object test below.
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_object() || !json.contains("pin") || !json["pin"].is_string()) {
      engine::Log::Error("HiddenInformation: the setting \"DevPanelSettings\" has no PIN");
      return out;
    }
    out.pin = json["pin"].get<std::string>();
    // A missing or non-integer value keeps the default of 5, and 0 or less is raised to 1.
    if (json.contains("max_wrong_attempts") && json["max_wrong_attempts"].is_number_integer())
      out.maxWrong = std::max(1, json["max_wrong_attempts"].get<int>());
    if (json.contains("lockout_seconds") && json["lockout_seconds"].is_number())
      out.lockout = std::max(0.0f, json["lockout_seconds"].get<float>());
    return out;
  }();
  return s;
}

Attempts& attempts() {
  static Attempts a;
  return a;
}

}  // namespace

const std::string& PanelSettings::Pin() { return settings().pin; }
int PanelSettings::MaxWrongAttempts() { return settings().maxWrong; }
float PanelSettings::LockoutSeconds() { return settings().lockout; }

bool PanelSettings::IsLocked() {
  return attempts().lockedUntil >= 0 && engine::Time::unscaledTimeAsDouble() < attempts().lockedUntil;
}

bool PanelSettings::TryPin(const std::string& pin, const std::string& expected) {
  Attempts& a = attempts();
  if (IsLocked()) return false;
  if (!expected.empty() && pin == expected) {
    a = {};
    return true;
  }
  if (++a.wrong >= MaxWrongAttempts()) {
    // The count starts again for the time after the lock. With the defaults, a fifth miss at 100 s
    // locks until 160 s, and five new misses are then needed.
    a.wrong = 0;
    a.lockedUntil = engine::Time::unscaledTimeAsDouble() + LockoutSeconds();
    engine::Log::Warning("HiddenInformation: too many wrong PINs; the entry is locked for " +
                         std::to_string(static_cast<int>(LockoutSeconds())) + " s");
  }
  return false;
}

}  // namespace QEV
