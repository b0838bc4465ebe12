/*
 * Keeps one process-wide list of names whose index is the drawing order. The first call to
 * layers() loads it unless SetLayers filled it earlier; a fallback result is kept too, so loading
 * isn't retried.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

std::vector<std::string> WithDefaultFirst(std::vector<std::string> names) {
  // Removing before inserting leaves exactly one default: UI, Default becomes Default, UI. Other
  // names keep their order.
  names.erase(std::remove(names.begin(), names.end(), SortingLayer::kDefault), names.end());
  names.insert(names.begin(), SortingLayer::kDefault);
  return names;
}

std::vector<std::string> LoadLayers() {
  auto text = Resources::LoadText(SortingLayer::catalogue_path);
  if (!text) return {SortingLayer::kDefault};
  // Bad JSON, a missing key and a non-string entry all throw, and end in the same fallback.
  try {
    auto names = nlohmann::json::parse(*text).at("layers").get<std::vector<std::string>>();
    return WithDefaultFirst(std::move(names));
  } catch (const std::exception& e) {
    Log::Error(std::string("SortingLayers: malformed layer list: ") + e.what());
    return {SortingLayer::kDefault};
  }
}

// An empty optional means not loaded yet.
std::optional<std::vector<std::string>>& list() {
  static std::optional<std::vector<std::string>> names;
  return names;
}

}  // namespace

const std::vector<std::string>& SortingLayer::layers() {
  if (!list()) list() = LoadLayers();
  return *list();
}

void SortingLayer::SetLayers(std::vector<std::string> names) { list() = WithDefaultFirst(std::move(names)); }

int SortingLayer::GetLayerValueFromName(const std::string& name) {
  const auto& names = layers();
  auto it = std::find(names.begin(), names.end(), name);
  return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

}  // namespace engine
