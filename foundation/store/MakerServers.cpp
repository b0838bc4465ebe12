/*
 * Holds one settings object, read from the resource on first use, behind one mutex, and answers
 * from it which origins to call, which addresses may be fetched and which salt to sign with.
 * PointAllAt and SetOrigins replace the origins while the salts stay as read. The accepted
 * plain-http origin is not taken from the resource, so it is empty until one of those two sets it.
 */
#include "foundation/store/MakerServers.h"

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace QEV {
namespace {

struct Settings {
  MakerServers::Origins origins;
  std::map<std::string, std::string> salts;
};

Settings ReadSettings() {
  Settings settings;
  const std::optional<std::string> text = engine::Resources::LoadText(MakerServers::settings_resource);
  if (!text) {
    engine::Log::Error("MakerServers: the setting \"ServerSettings\" is missing");
    return settings;
  }
  try {
    const nlohmann::json json = nlohmann::json::parse(*text);
    // A member of the wrong type throws and ends the reading: if "data" is a number, the promotion
    // origin stays set and the salts are left empty.
    settings.origins.promotion = json.value("promotion", std::string());
    settings.origins.data = json.value("data", std::string());
    if (auto it = json.find("salts"); it != json.end() && it->is_object()) {
      for (const auto& [name, value] : it->items())
        if (value.is_string()) settings.salts[name] = value.get<std::string>();
    }
  } catch (const nlohmann::json::exception&) {
    engine::Log::Error("MakerServers: the setting \"ServerSettings\" is malformed");
  }
  return settings;
}

std::mutex& Lock() {
  static std::mutex lock;
  return lock;
}

// Callers hold Lock() when they call this; the first of them also reads the resource under it.
Settings& Current() {
  static Settings settings = ReadSettings();
  return settings;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

bool IsLoopbackHttp(const std::string& origin) {
  for (const char* host : {"http://127.0.0.1", "http://localhost"}) {
    const std::string prefix = host;
    // The ":" keeps out a longer host name that merely begins with localhost.
    if (origin == prefix || StartsWith(origin, prefix + ":")) return true;
  }
  return false;
}

}  // namespace

const MakerServers::Origins& MakerServers::origins() {
  std::lock_guard guard(Lock());
  return Current().origins;
}

void MakerServers::SetOrigins(Origins origins) {
  std::lock_guard guard(Lock());
  Current().origins = std::move(origins);
}

bool MakerServers::PointAllAt(const std::string& origin) {
  std::string trimmed = origin;
  while (!trimmed.empty() && trimmed.back() == '/') trimmed.pop_back();
  const bool loopback = IsLoopbackHttp(trimmed);
  if (!loopback && !StartsWith(trimmed, "https://")) return false;
  std::lock_guard guard(Lock());
  Current().origins = {trimmed, trimmed, loopback ? trimmed : std::string()};
  return true;
}

bool MakerServers::IsFetchAllowed(const std::string& url) {
  if (StartsWith(url, "https://")) return true;
  std::lock_guard guard(Lock());
  const std::string& accepted = Current().origins.accepted_http_origin;
  // An empty prefix matches any text, so an empty origin has to be refused before the comparison.
  if (accepted.empty() || !StartsWith(url, accepted)) return false;
  // The origin must end where the address's host part ends.
  return url.size() == accepted.size() || url[accepted.size()] == '/' || url[accepted.size()] == '?';
}

std::string MakerServers::Salt(const std::string& name) {
  std::lock_guard guard(Lock());
  const auto it = Current().salts.find(name);
  // An empty salt in the resource counts as missing.
  if (it == Current().salts.end() || it->second.empty()) {
    engine::Log::Error("MakerServers: the setting \"ServerSettings\" has no salt \"" + name + "\"");
    return {};
  }
  return it->second;
}

}  // namespace QEV
