#include "engine/platform/Prefs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string_view>
#include <system_error>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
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
constexpr const char* kAsideSuffix = ".corrupt";
constexpr size_t kAsideFilesKept = 3;
constexpr size_t kMaxFileBytes = size_t{4} << 20;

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

// nullopt when the text is not a store of the known layout. An entry that is
// not a value of the layout is left out with a warning; the rest is kept.
std::optional<Values> Parse(const std::string& text, const fs::path& file) {
  json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (!document.is_object()) return std::nullopt;  // also a parse error (discarded)
  auto format = document.find("format");
  auto entries = document.find("values");
  if (format == document.end() || *format != kFormat) return std::nullopt;
  if (entries == document.end() || !entries->is_object()) return std::nullopt;
  Values values;
  for (const auto& [key, entry] : entries->items()) {
    if (std::optional<Value> value = ValueFromJson(entry)) {
      values.emplace(key, std::move(*value));
    } else {
      // Quoted as JSON, so a key with line breaks stays on one log line.
      Log::Warning("Prefs: entry " + json(key).dump() + " in " + file.string() +
                   " is not an int, float or string of the known layout and is left out");
    }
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

// The files set aside so far: "prefs.json.corrupt" (number 0) and
// "prefs.json.corrupt.<n>", by number, oldest first.
std::vector<std::pair<unsigned long, fs::path>> AsideFiles(const fs::path& file) {
  const std::string stem = file.filename().string() + kAsideSuffix;
  std::vector<std::pair<unsigned long, fs::path>> found;
  std::error_code ec;
  for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, stem.size(), stem) != 0) continue;
    std::string_view rest = std::string_view(name).substr(stem.size());
    unsigned long number = 0;
    if (!rest.empty()) {
      if (rest.front() != '.') continue;
      rest.remove_prefix(1);
      auto [stop, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
      if (error != std::errc() || stop != rest.data() + rest.size() || number == 0) continue;
    }
    found.emplace_back(number, it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

void MoveAside(const fs::path& file, const std::string& why) {
  auto earlier = AsideFiles(file);
  fs::path aside = file;
  aside += kAsideSuffix;
  if (!earlier.empty()) {
    // Appended in two steps: g++ 12 at -O3 warns falsely on "." + to_string.
    aside += ".";
    aside += std::to_string(earlier.back().first + 1);
  }
  std::error_code ec;
  fs::rename(file, aside, ec);
  if (ec) {
    Log::Error("Prefs: " + file.string() + " was " + why + " and could not be moved aside to " + aside.string() +
               ": " + ec.message());
    return;
  }
  Log::Warning("Prefs: " + file.string() + " was " + why + " and was moved to " + aside.string());
  // Only the newest few are kept, so a file that keeps breaking cannot fill the disk.
  earlier.emplace_back(0, aside);
  for (size_t i = 0; i + kAsideFilesKept < earlier.size(); ++i) {
    fs::remove(earlier[i].second, ec);
    if (ec) Log::Error("Prefs: could not remove " + earlier[i].second.string() + ": " + ec.message());
  }
}

void Load(PrefsState& state) {
  state.loaded = true;
  state.values.clear();
  state.file = Application::dataDirectory() / kFileName;
  std::error_code ec;
  const fs::file_status status = fs::symlink_status(state.file, ec);
  if (!fs::exists(status)) return;
  // The cap holds for what is read, so a link to a huge file is never loaded
  // either; it is set aside like any file that cannot be used.
  bool tooLarge = false;
  std::optional<std::string> text = ReadFile(state.file, kMaxFileBytes, &tooLarge);
  if (tooLarge) {
    MoveAside(state.file, "larger than " + std::to_string(kMaxFileBytes) + " bytes");
    return;
  }
  std::optional<Values> values = text ? Parse(*text, state.file) : std::nullopt;
  if (!values) {
    MoveAside(state.file, "unreadable");
    return;
  }
  state.values = std::move(*values);
}

PrefsState& State() {
  PrefsState& state = RawState();
  if (!state.loaded) Load(state);
  return state;
}

// Keys are stored as UTF-8 text: two keys that differ only in bytes that are
// not UTF-8 would become one key on save, and both values would be lost.
template <class T>
void Set(const std::string& key, T value) {
  if (!utf8::IsValid(key)) {
    Log::Error("Prefs: the key " + json(key).dump(-1, ' ', true, json::error_handler_t::replace) +
               " is not valid UTF-8; the value is not stored");
    return;
  }
  State().values.insert_or_assign(key, std::move(value));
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

void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }
int Prefs::GetInt(const std::string& key, int defaultValue) { return Get<int>(key, defaultValue); }
void Prefs::SetFloat(const std::string& key, float value) { Set(key, value); }
float Prefs::GetFloat(const std::string& key, float defaultValue) { return Get<float>(key, defaultValue); }
void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }
std::string Prefs::GetString(const std::string& key, const std::string& defaultValue) {
  return Get<std::string>(key, defaultValue);
}
bool Prefs::HasKey(const std::string& key) { return State().values.count(key) > 0; }
void Prefs::DeleteKey(const std::string& key) { State().values.erase(key); }
void Prefs::DeleteAll() { State().values.clear(); }

bool Prefs::Save() {
  PrefsState& state = State();
  const std::string text = Serialize(state.values);
  std::string reason;
  // A file the next start would set aside unread must not replace a good one.
  if (text.size() > kMaxFileBytes) {
    reason = "the values take " + std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxFileBytes);
  }
  if (!reason.empty() || !CreateFolders(state.file.parent_path(), &reason) ||
      !WriteFileAtomically(state.file, text, &reason)) {
    Log::Error("Prefs: could not save " + state.file.string() + ": " + reason);
    return false;
  }
  ++state.saveCount;
  return true;
}

int Prefs::SaveCount() { return RawState().saveCount; }

void Prefs::Reload() { Load(RawState()); }

}  // namespace engine
