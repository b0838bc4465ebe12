#pragma once
// An animation clip: a length in seconds and curves that drive transform
// values or the active flag of the object that plays it or of its children.
// Clips are data; the animator and the clip player pose objects with them.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Transform;

// What a curve drives on its object.
enum class AnimatedProperty {
  LocalPositionX, LocalPositionY, LocalPositionZ,
  LocalEulerAnglesX, LocalEulerAnglesY, LocalEulerAnglesZ,
  LocalScaleX, LocalScaleY, LocalScaleZ,
  Active,  // active while the value is 0.5 or more
};

// The property's name in clip data ("localPosition.x", ..., "active"); parse
// gives false for an unknown name.
const char* ToString(AnimatedProperty property);
bool Parse(const std::string& name, AnimatedProperty& property);

struct Keyframe {
  float time = 0;
  float value = 0;
};

// Keys in time order. Values between keys are linear (the active flag steps
// at each key); before the first key and after the last the end values hold.
struct AnimationCurve {
  std::string path;  // child path from the playing object, '/'-separated; "" is the object itself
  AnimatedProperty property = AnimatedProperty::LocalPositionX;
  std::vector<Keyframe> keys;

  float Evaluate(float time) const;
};

struct AnimationClip;

// The transforms a clip's curves name under the object that plays it, kept
// by the player between poses so that a pose does not look its paths up
// again. They are looked up anew when the clip, its owner (`source`: the
// data it came from), the object or anything Find depends on has changed
// (Transform::pathsVersion); until then the pointers stay good, since no
// object leaves the hierarchy without moving that version on.
struct ClipBinding {
  ObjectId source;
  const AnimationClip* clip = nullptr;
  ObjectId root;
  uint64_t paths = 0;
  std::vector<Transform*> targets;  // by curve; null where the path names no child
};

struct AnimationClip {
  std::string name;
  float length = 0;   // seconds
  bool loop = false;  // the clip player wraps round; animator states carry their own flag
  std::vector<AnimationCurve> curves;

  // Poses `root` and the children that the curves name at `time` seconds into
  // the clip. Curves whose path names no child are skipped.
  void Sample(Transform& root, float time) const;
  // The same with the paths looked up through `binding`.
  void Sample(Transform& root, float time, ClipBinding& binding, ObjectId source) const;
};

namespace detail {
// Time into one pass of a clip after `elapsed` seconds of play: wrapped round
// for a loop, held at the end otherwise.
float ClipTime(double elapsed, float length, bool loop);
}  // namespace detail

}  // namespace engine
