/*
 * Turns JSON text into skeleton data and keeps one cache entry per data root and path. Loading
 * looks in the cache first, then parses, drops entries with bad durations and hands the rest to
 * the same factory that direct callers use. Since loading filters by the factory's own duration
 * test, that factory's exception concerns direct callers.
 */
#include "engine/skeleton/SkeletonData.h"

#include <cmath>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/Exception.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine::skeleton {
namespace {

std::map<std::string, Ref<SkeletonData>>& Loaded() {
  static std::map<std::string, Ref<SkeletonData>> loaded;
  return loaded;
}

bool ValidDuration(float seconds) { return std::isfinite(seconds) && seconds >= 0; }

}  // namespace

Ref<SkeletonData> SkeletonData::Create(const std::string& name, std::vector<AnimationInfo> animations) {
  // Checked before the object is made, so a throw leaves nothing half built.
  for (const auto& a : animations)
    if (!ValidDuration(a.duration))
      throw ArgumentException("the animation \"" + a.name + "\" needs a finite duration from 0", "animations");
  auto* data = Object::New<SkeletonData>();
  data->SetName(name);
  data->animations_ = std::move(animations);
  return data;
}

const AnimationInfo* SkeletonData::FindAnimation(const std::string& name) const {
  for (const auto& a : animations_)
    if (a.name == name) return &a;
  return nullptr;
}

Ref<SkeletonData> SkeletonData::Load(const std::string& path) {
  // A reference into the map: the assignment at the end fills this entry. A failed load leaves it
  // null, so the next call reads the resource again.
  Ref<SkeletonData>& cached = Loaded()[Resources::dataRoot() + "|" + path];
  if (cached) return cached;
  const auto text = Resources::LoadText(path);
  if (!text) return nullptr;

  nlohmann::ordered_json json;
  try {
    json = nlohmann::ordered_json::parse(*text);
    if (!json.is_object() || !json.contains("animations") || !json["animations"].is_object())
      throw Exception("it has no \"animations\" object");
  } catch (const std::exception& e) {
    Log::Error("SkeletonData: the skeleton data \"" + path + "\" is malformed: " + e.what());
    return nullptr;
  }
  std::vector<AnimationInfo> animations;
  for (const auto& [name, value] : json["animations"].items()) {
    // A value that is not a number becomes -1, which fails the same check as a negative duration;
    // 0 passes.
    const float duration = value.is_number() ? value.get<float>() : -1.0f;
    if (!ValidDuration(duration)) {
      Log::Error("SkeletonData: the animation \"" + name + "\" of \"" + path + "\" has no valid duration");
      continue;
    }
    animations.push_back({name, duration});
  }
  const size_t slash = path.rfind('/');
  // "Skeletons/Ollop" is named "Ollop"; a path without a slash is used whole.
  cached = Create(slash == std::string::npos ? path : path.substr(slash + 1), std::move(animations));
  return cached;
}

}  // namespace engine::skeleton
