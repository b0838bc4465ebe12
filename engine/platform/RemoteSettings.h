#pragma once
// The remote-settings service: values by key, each of one type (bool, whole
// number, decimal, text), replaced as a whole when a fetch completes. The
// stand-in's remote side is the file "remote_settings.json" in the data
// directory, one JSON object of plain values: {"use_ad_banner": false,
// "delay_ad_intertitial": 45, "blacklist_ads": "AdMob*"}. The values at
// first use come from that file (what the last session fetched); a fetch
// reads it again at the next frame's start and then raises Updated. Tests
// set values directly.
//
// Reads and writes are safe from any thread; fetches complete and Updated is
// raised on the main thread, inside a frame.
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

class RemoteSettings {
 public:
  RemoteSettings() = delete;

  using Value = std::variant<bool, int, float, std::string>;
  static constexpr const char* kFileName = "remote_settings.json";

  static bool HasKey(const std::string& key);
  static std::optional<Value> Get(const std::string& key);
  static std::vector<std::string> GetKeys();
  // The key's value when it is of the asked kind, else the default. Numbers
  // read as either kind (a decimal as a whole number drops its fraction);
  // bools and texts only as themselves.
  static bool GetBool(const std::string& key, bool defaultValue = false);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static float GetFloat(const std::string& key, float defaultValue = 0.0f);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");

  // Asks for the current values; the fetch completes at the start of the
  // next frame. Asking again while one is under way changes nothing.
  static void ForceUpdate();
  static bool isFetching();
  // Raised on the main thread when a fetch has completed, even when it found
  // nothing new (a missing or broken file is logged and keeps the values).
  static Event<>& Updated();

  // Tests and tools: one value at once, without the event.
  static void Set(const std::string& key, Value value);
  static void Remove(const std::string& key);
  // Every value at once, as a completed fetch would, with the event.
  static void ReplaceAll(std::map<std::string, Value> values);
};

}  // namespace engine
