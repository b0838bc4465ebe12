#pragma once
// Skeleton data: the named animations of one skeleton and their durations.
// Read from a JSON data resource, for example "Skeletons/Ollop"
// (content/resources/Skeletons/Ollop.json):
//   {"animations": {"Idle": 1.2, "walk": 0.8, "joy": 1.5}}
// Durations are seconds from 0.
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine::skeleton {

struct AnimationInfo {
  std::string name;
  float duration = 0;
};

class SkeletonData final : public Object {
 public:
  // The data at a resource path; the same object on every call while it
  // lives. Null when there is no such file; a malformed file is logged and
  // gives null; an animation without a valid duration is logged and left out.
  static Ref<SkeletonData> Load(const std::string& path);
  // Throws ArgumentException for a negative or non-finite duration.
  static Ref<SkeletonData> Create(const std::string& name, std::vector<AnimationInfo> animations);

  const std::vector<AnimationInfo>& animations() const { return animations_; }
  // The first animation with this name, or null.
  const AnimationInfo* FindAnimation(const std::string& name) const;

 private:
  std::vector<AnimationInfo> animations_;
};

}  // namespace engine::skeleton
