/*
 * Evaluates a clip's curves at a given time and writes the results to the transforms their paths
 * name. One form of Sample looks up each path as it goes; the other reuses pointers kept in a
 * binding and falls back to fresh lookups once the hierarchy changes during the pose. ClipTime
 * turns time played into the time within the clip that Sample expects.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/FrameStepped.h"
#include "engine/objects/SceneObject.h"
#include "engine/objects/Transform.h"

namespace engine {
namespace {

struct PropertyName {
  AnimatedProperty property;
  const char* name;
};

constexpr PropertyName property_names[] = {
    {AnimatedProperty::LocalPositionX, "localPosition.x"},
    {AnimatedProperty::LocalPositionY, "localPosition.y"},
    {AnimatedProperty::LocalPositionZ, "localPosition.z"},
    {AnimatedProperty::LocalEulerAnglesX, "localEulerAngles.x"},
    {AnimatedProperty::LocalEulerAnglesY, "localEulerAngles.y"},
    {AnimatedProperty::LocalEulerAnglesZ, "localEulerAngles.z"},
    {AnimatedProperty::LocalScaleX, "localScale.x"},
    {AnimatedProperty::LocalScaleY, "localScale.y"},
    {AnimatedProperty::LocalScaleZ, "localScale.z"},
    {AnimatedProperty::Active, "active"},
};

void SetAxis(Vector3& v, int axis, float value) { (axis == 0 ? v.x : axis == 1 ? v.y : v.z) = value; }

// Relies on the enum's order: 0 to 2 are position, 3 to 5 Euler angles, 6 to 8 scale, each as x,
// y, z. LocalEulerAnglesY is 4, so 4 - 3 = 1 selects y. The whole vector is read and written back,
// which keeps the other two axes.
void Apply(Transform& target, AnimatedProperty property, float value) {
  const int index = static_cast<int>(property);
  if (property == AnimatedProperty::Active) {
    target.gameObject().SetActive(value >= 0.5f);
  } else if (index < 3) {
    Vector3 p = target.localPosition();
    SetAxis(p, index, value);
    target.SetLocalPosition(p);
  } else if (index < 6) {
    Vector3 e = target.localEulerAngles();
    SetAxis(e, index - 3, value);
    target.SetLocalEulerAngles(e);
  } else {
    Vector3 s = target.localScale();
    SetAxis(s, index - 6, value);
    target.SetLocalScale(s);
  }
}

}  // namespace

const char* ToString(AnimatedProperty property) {
  for (const auto& entry : property_names)
    if (entry.property == property) return entry.name;
  return "";
}

// On an unknown name the output argument is left unchanged.
bool Parse(const std::string& name, AnimatedProperty& property) {
  for (const auto& entry : property_names)
    if (name == entry.name) {
      property = entry.property;
      return true;
    }
  return false;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // The two end checks also ensure that the search below finds a key that has another before it.
  if (time <= keys.front().time) return keys.front().value;
  if (time >= keys.back().time) return keys.back().value;
  // The first key after `time`; the one before it starts the segment.
  auto next = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *next;
  const Keyframe& a = *std::prev(next);
  // The active flag keeps the earlier key's value until the next key is reached; blending would
  // move the moment it crosses 0.5.
  if (property == AnimatedProperty::Active) return a.value;
  const float span = b.time - a.time;
  // With keys (1, 10) and (3, 20), time 1.5 is a quarter of the way: 10 + 10 * 0.25 = 12.5.
  return span <= 0 ? b.value : a.value + (b.value - a.value) * ((time - a.time) / span);
}

namespace {

// The curves from `first` on, each looking its path up as it comes.
void SampleCurves(const AnimationClip& clip, Transform& root, float time, size_t first) {
  for (size_t i = first; i < clip.curves.size(); ++i) {
    const AnimationCurve& curve = clip.curves[i];
    // A curve without keys evaluates to 0, so it is skipped to leave the property alone.
    if (curve.keys.empty()) continue;
    Transform* target = curve.path.empty() ? &root : root.Find(curve.path);
    if (target) Apply(*target, curve.property, curve.Evaluate(time));
  }
}

}  // namespace

void AnimationClip::Sample(Transform& root, float time) const { SampleCurves(*this, root, time, 0); }

void AnimationClip::Sample(Transform& root, float time, ClipBinding& binding, ObjectId source) const {
  const uint64_t paths = Transform::pathsVersion();
  // Any one difference makes the kept pointers unusable, so all targets are looked up again.
  if (binding.clip != this || binding.source != source || binding.root != root.id() || binding.paths != paths) {
    binding.source = source;
    binding.clip = this;
    binding.root = root.id();
    binding.paths = paths;
    binding.targets.clear();
    // Gives one entry per curve, null included, so that targets and curves share an index.
    for (const auto& curve : curves) binding.targets.push_back(curve.path.empty() ? &root : root.Find(curve.path));
  }
  for (size_t i = 0; i < curves.size(); ++i) {
    const AnimationCurve& curve = curves[i];
    if (curve.keys.empty() || !binding.targets[i]) continue;
    Apply(*binding.targets[i], curve.property, curve.Evaluate(time));
    // A curve on the active flag may have run a callback that moved things.
    if (Transform::pathsVersion() != paths) {
      // Clearing the clip makes the next pose look everything up again. The remaining curves start
      // at i + 1, so the one just applied isn't applied twice, and none of the old pointers is
      // used.
      binding.clip = nullptr;
      SampleCurves(*this, root, time, i + 1);
      return;
    }
  }
}

namespace detail {

float ClipTime(double elapsed, float length, bool loop) {
  if (length <= 0 || elapsed <= 0) return 0;
  if (!loop) return Reached(elapsed, length) ? length : static_cast<float>(elapsed);
  // For a loop of length 2, elapsed 5 gives 2 passes and 1 second into the third. An elapsed time
  // a hair under 4 floors to 1 pass, but the tolerance counts the second as ended.
  double passes = std::floor(elapsed / length);
  // A pass that is due by the tolerance has ended: the next one starts at 0.
  if (Reached(elapsed, (passes + 1) * length)) passes += 1;
  const double into = elapsed - passes * length;
  // Counting a pass as ended early can leave a slightly negative remainder, which becomes 0 here.
  return into < time_tolerance ? 0.0f : static_cast<float>(into);
}

}  // namespace detail
}  // namespace engine
