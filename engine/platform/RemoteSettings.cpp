/*
 * Keeps one mutex-guarded map of typed values, filled from a JSON file when the state is first
 * touched and changed later by direct setters or by a fetch. ForceUpdate only raises a flag and
 * hooks CompleteFetch to the frame start; CompleteFetch then reads the file, swaps the new map in
 * and raises the event. The typed getters go through Get, which hands out a copy, so no lock is
 * held while a value is converted.
 */
#include "engine/platform/RemoteSettings.h"

#include <atomic>
#include <cmath>
#include <exception>
#include <filesystem>
#include <limits>
#include <mutex>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/objects/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace engine {
namespace {

constexpr size_t kMaxFileBytes = 1u << 20;

using Values = std::map<std::string, RemoteSettings::Value>;

std::filesystem::path FilePath() { return Application::dataDirectory() / RemoteSettings::kFileName; }

// The file's values; nullopt (logged) when it is there but unusable, an
// empty set when there is none.
std::optional<Values> ReadFile() {
  const std::filesystem::path path = FilePath();
  if (!Files::Exists(path)) return Values{};
  try {
    const std::vector<uint8_t> bytes = Files::ReadAllBytes(path, kMaxFileBytes);
    const nlohmann::json json = nlohmann::json::parse(bytes.begin(), bytes.end());
    if (!json.is_object()) throw std::runtime_error("not a JSON object");
    Values values;
    for (const auto& [key, value] : json.items()) {
      if (value.is_boolean()) {
        values[key] = value.get<bool>();
      } else if (value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int>::min() &&
                 value.get<int64_t>() <= std::numeric_limits<int>::max()) {
        values[key] = static_cast<int>(value.get<int64_t>());
      } else if (value.is_number()) {
        // Also takes whole numbers outside the int range: 3000000000 fails the test above and is
        // kept as a float.
        values[key] = value.get<float>();
      } else if (value.is_string()) {
        values[key] = value.get<std::string>();
      } else {
        Log::Warning("RemoteSettings: the key \"" + key + "\" of " + path.string() +
                     " holds no plain value, left out");
      }
    }
    return values;
  } catch (const std::exception& e) {
    Log::Error("RemoteSettings: could not read " + path.string() + ": " + e.what());
    return std::nullopt;
  }
}

struct State {
  std::mutex mutex;
  // An unusable file counts as an empty set here, as there are no earlier values to keep.
  Values values = ReadFile().value_or(Values{});
  std::atomic<bool> fetching{false};
  Event<> updated;
};

State& S() {
  // Never destroyed: other statics may read settings while the process ends.
  static State& state = *new State;
  return state;
}

void Replace(Values values) {
  std::lock_guard lock(S().mutex);
  S().values = std::move(values);
}

void CompleteFetch() {
  // The hook runs without a request too and then leaves here. The flag is read and cleared in one
  // step before the file is read, so a request made during the read stays set for a later run.
  if (!S().fetching.exchange(false)) return;
  // The file is read before Replace takes the lock, so readers on other threads don't wait for the
  // disk.
  if (std::optional<Values> values = ReadFile()) Replace(std::move(*values));
  // The mutex is free again by now, so a handler can call Get or Set; std::mutex is not recursive
  // and would not allow that while held.
  S().updated.Invoke();
}

}  // namespace

bool RemoteSettings::HasKey(const std::string& key) { return Get(key).has_value(); }

std::optional<RemoteSettings::Value> RemoteSettings::Get(const std::string& key) {
  std::lock_guard lock(S().mutex);
  const auto it = S().values.find(key);
  if (it == S().values.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> RemoteSettings::GetKeys() {
  std::lock_guard lock(S().mutex);
  std::vector<std::string> keys;
  // The map is sorted by key, so the list comes out in that order and not in the file's.
  for (const auto& entry : S().values) keys.push_back(entry.first);
  return keys;
}

bool RemoteSettings::GetBool(const std::string& key, bool defaultValue) {
  const std::optional<Value> value = Get(key);
  const bool* held = value ? std::get_if<bool>(&*value) : nullptr;
  return held ? *held : defaultValue;
}

int RemoteSettings::GetInt(const std::string& key, int defaultValue) {
  const std::optional<Value> value = Get(key);
  if (!value) return defaultValue;
  if (const int* held = std::get_if<int>(&*value)) return *held;
  if (const float* held = std::get_if<float>(&*value)) {
    const float whole = std::trunc(*held);
    // The upper test is strict because 2147483647 rounds up to 2147483648 as a float, which no int
    // holds; the lower limit is exact and may be equal. So 45.9 gives 45, while 3e9, nan and inf
    // give the default.
    if (std::isfinite(whole) && whole >= static_cast<float>(std::numeric_limits<int>::min()) &&
        whole < static_cast<float>(std::numeric_limits<int>::max()))
      return static_cast<int>(whole);
  }
  return defaultValue;
}

float RemoteSettings::GetFloat(const std::string& key, float defaultValue) {
  const std::optional<Value> value = Get(key);
  if (!value) return defaultValue;
  if (const float* held = std::get_if<float>(&*value)) return *held;
  if (const int* held = std::get_if<int>(&*value)) return static_cast<float>(*held);
  return defaultValue;
}

std::string RemoteSettings::GetString(const std::string& key, const std::string& defaultValue) {
  const std::optional<Value> value = Get(key);
  const std::string* held = value ? std::get_if<std::string>(&*value) : nullptr;
  return held ? *held : defaultValue;
}

void RemoteSettings::ForceUpdate() {
  // A function-local static is initialised once, so the hook is added by the first call and not
  // again by later ones.
  static const int hook = World::AddHook(World::Hook::FrameStart, &CompleteFetch);
  (void)hook;
  S().fetching.store(true);
}

bool RemoteSettings::isFetching() { return S().fetching.load(); }

Event<>& RemoteSettings::Updated() { return S().updated; }

void RemoteSettings::Set(const std::string& key, Value value) {
  std::lock_guard lock(S().mutex);
  S().values[key] = std::move(value);
}

void RemoteSettings::Remove(const std::string& key) {
  std::lock_guard lock(S().mutex);
  S().values.erase(key);
}

void RemoteSettings::ReplaceAll(std::map<std::string, Value> values) {
  Replace(std::move(values));
  S().updated.Invoke();
}

}  // namespace engine
