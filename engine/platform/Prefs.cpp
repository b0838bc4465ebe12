#include "engine/platform/Prefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <system_error>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

constexpr const char* kFileName = "prefs.json";
constexpr int kFormat = 1;

struct PrefsState {
  bool loaded = false;
  // Fixed at load, so values are saved where they came from.
  fs::path file;
  Values values;
  int saveCount = 0;
};

PrefsState& RawState() {
  static PrefsState state;
  return state;
}

json FloatToJson(float value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  return value;
}

std::optional<float> FloatFromJson(const json& value) {
  if (value.is_number()) {
    // A float never writes a number beyond its range; such a file is not ours.
    auto number = value.get<double>();
    if (std::fabs(number) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(number);
  }
  if (value.is_string()) {
    const auto& text = value.get_ref<const std::string&>();
    if (text == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (text == "inf") return std::numeric_limits<float>::infinity();
    if (text == "-inf") return -std::numeric_limits<float>::infinity();
  }
  return std::nullopt;
}

std::optional<Value> ValueFromJson(const json& entry) {
  if (!entry.is_object()) return std::nullopt;
  auto type = entry.find("type");
  auto value = entry.find("value");
  if (type == entry.end() || value == entry.end() || !type->is_string()) return std::nullopt;
  const auto& name = type->get_ref<const std::string&>();
  if (name == "int") {
    if (value->is_number_integer()) {
      // Signed or unsigned alike: read through the widest type, then range-check.
      if (value->is_number_unsigned()) {
        auto number = value->get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(number);
      } else {
        auto number = value->get<int64_t>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max())
          return static_cast<int>(number);
      }
    }
    return std::nullopt;
  }
  if (name == "float") {
    if (auto number = FloatFromJson(*value)) return *number;
    return std::nullopt;
  }
  if (name == "string" && value->is_string()) return value->get<std::string>();
  return std::nullopt;
}

// nullopt when the text is not a store of the known layout.
std::optional<Values> Parse(const std::string& text) {
  json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return std::nullopt;  // also a parse error (discarded)
  auto format = document.find("format");
  auto entries = document.find("values");
  if (format == document.end() || *format != kFormat) return std::nullopt;
  if (entries == document.end() || !entries->is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, entry] : entries->items()) {
    std::optional<Value> value = ValueFromJson(entry);
    if (!value) return std::nullopt;
    values.emplace(key, std::move(*value));
  }
  return values;
}

std::string Serialize(const Values& values) {
  json entries = json::object();
  for (const auto& [key, value] : values) {
    if (const int* number = std::get_if<int>(&value)) {
      entries[key] = {{"type", "int"}, {"value", *number}};
    } else if (const float* real = std::get_if<float>(&value)) {
      entries[key] = {{"type", "float"}, {"value", FloatToJson(*real)}};
    } else {
      entries[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
    }
  }
  json document = {{"format", kFormat}, {"values", std::move(entries)}};
  return document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// "prefs.json.corrupt", or "prefs.json.corrupt.<n>" when taken.
fs::path AsidePath(const fs::path& file) {
  fs::path aside = file;
  aside += ".corrupt";
  std::error_code ec;
  for (int n = 1; fs::exists(fs::symlink_status(aside, ec)); ++n) {
    aside = file;
    aside += ".corrupt." + std::to_string(n);
  }
  return aside;
}

void MoveAside(const fs::path& file) {
  fs::path aside = AsidePath(file);
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    Log::Error("Prefs: " + file.string() + " was unreadable and could not be moved aside to " + aside.string() +
               ": " + ec.message());
    return;
  }
  Log::Warning("Prefs: " + file.string() + " was unreadable and was moved to " + aside.string());
}

void Load(PrefsState& state) {
  state.loaded = true;
  state.values.clear();
  state.file = Application::dataDirectory() / kFileName;
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(state.file, ec))) return;
  std::optional<std::string> text = ReadFile(state.file);
  std::optional<Values> values = text ? Parse(*text) : std::nullopt;
  if (!values) {
    MoveAside(state.file);
    return;
  }
  state.values = std::move(*values);
}

PrefsState& State() {
  PrefsState& state = RawState();
  if (!state.loaded) Load(state);
  return state;
}

template <class T>
T Get(const std::string& key, T defaultValue) {
  const Values& values = State().values;
  auto it = values.find(key);
  if (it == values.end()) return defaultValue;
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : defaultValue;
}

}  // namespace

void Prefs::SetInt(const std::string& key, int value) { State().values.insert_or_assign(key, value); }
int Prefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void Prefs::SetFloat(const std::string& key, float value) { State().values.insert_or_assign(key, value); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void Prefs::SetString(const std::string& key, const std::string& value) {
  State().values.insert_or_assign(key, value);
}
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}
bool Prefs::HasKey(const std::string& key) { return State().values.count(key) > 0; }
void Prefs::DeleteKey(const std::string& key) { State().values.erase(key); }
void Prefs::DeleteAll() { State().values.clear(); }

bool Prefs::Save() {
  PrefsState& state = State();
  std::error_code ec;
  fs::create_directories(state.file.parent_path(), ec);
  std::string reason;
  if (!WriteFileAtomically(state.file, Serialize(state.values), &reason)) {
    Log::Error("Prefs: could not save " + state.file.string() + ": " + reason);
    return false;
  }
  ++state.saveCount;
  return true;
}

int Prefs::SaveCount() { return RawState().saveCount; }

void Prefs::Reload() { Load(RawState()); }

}  // namespace engine
