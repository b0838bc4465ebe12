/*
 * Each factory here pairs a driver with a duration and a target and hands them to detail::Make,
 * which gives back the Tween. A driver reads its start value in Capture and writes the value for
 * progress t in Apply, so Capture has to run before Apply or Distance mean anything. Plain blends
 * go through Value and ValueDriver with a getter and a setter, while rotations, punches, jumps and
 * paths have drivers of their own. Getters, setters and drivers built on a target hold a bare
 * reference to it, so it must be alive whenever they run.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Driver.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::tween {
namespace {

// Weighted so that t = 0 and t = 1 give the ends exactly.
float Lerp(float a, float b, float t) { return a * (1 - t) + b * t; }
Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a * (1 - t) + b * t; }
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a * (1 - t) + b * t; }
// Alpha is blended like the other channels. As in the other overloads t is not clamped, so a t
// outside 0..1 runs past the ends.
Color Lerp(Color a, Color b, float t) {
  return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float Distance(float a, float b) { return std::fabs(b - a); }
float Distance(Vector2 a, Vector2 b) { return (b - a).magnitude(); }
float Distance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
// Treats the colour as a point in four dimensions: opaque black to opaque white is sqrt(3), about
// 1.73.
float Distance(Color a, Color b) {
  return std::sqrt((b.r - a.r) * (b.r - a.r) + (b.g - a.g) * (b.g - a.g) + (b.b - a.b) * (b.b - a.b) +
                   (b.a - a.a) * (b.a - a.a));
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Color has no overload, which
// ValueDriver::Apply tests for.
float Snap(float v) { return std::round(v); }
Vector2 Snap(Vector2 v) { return {Snap(v.x), Snap(v.y)}; }
Vector3 Snap(Vector3 v) { return {Snap(v.x), Snap(v.y), Snap(v.z)}; }

// From the start value to `to` in a straight line.
template <class T, class Get, class Set>
class ValueDriver final : public detail::Driver {
 public:
  ValueDriver(Get get, Set set, T to, bool snapping)
      : get_(std::move(get)), set_(std::move(set)), to_(to), snapping_(snapping) {}
  // Only the start is read again on a repeated call; to_ stays as it was given.
  void Capture() override { from_ = get_(); }
  void Apply(float t) override {
    T value = Lerp(from_, to_, t);
    // The test must be made at compile time, since a plain `if` would not build for Color. Only
    // the written value is rounded, never from_, so rounding errors don't add up: 0 to 3 at t =
    // 0.25 blends to 0.75 and is set as 1.
    if constexpr (requires { Snap(value); })
      if (snapping_) value = Snap(value);
    set_(value);
  }
  // The qualifier is needed because this method's own name hides the free Distance functions
  // inside the class.
  float Distance() const override { return tween::Distance(from_, to_); }

 private:
  Get get_;
  Set set_;
  T from_{};
  T to_;
  bool snapping_;
};

// T is deduced from `to`, so the end value's type picks the Lerp, Snap and Distance overloads.
// `target` may be null, as in the To functions.
template <class T, class Get, class Set>
Tween Value(const Object* target, Get get, Set set, T to, float duration, bool snapping = false,
            Ease ease = kDefaultEase) {
  return detail::Make(std::make_unique<ValueDriver<T, Get, Set>>(std::move(get), std::move(set), to, snapping),
                      duration, target, ease);
}

// One world axis (0 x, 1 y) of a transform; the others are read fresh at
// every step, so they stay free.
Tween WorldAxis(Transform& t, int axis, float to, float duration, bool snapping) {
  // `axis` is copied because the parameter is gone by the time the lambdas run; `&t` refers to the
  // caller's transform itself. Any axis other than 0 means y.
  return Value(
      &t, [&t, axis] { return axis == 0 ? t.position().x : t.position().y; },
      [&t, axis](float v) {
        Vector3 p = t.position();
        (axis == 0 ? p.x : p.y) = v;
        t.SetPosition(p);
      },
      to, duration, snapping);
}

// As WorldAxis, but relative to the parent, so the object still follows a parent that moves
// meanwhile.
Tween LocalAxis(Transform& t, int axis, float to, float duration, bool snapping) {
  return Value(
      &t, [&t, axis] { return axis == 0 ? t.localPosition().x : t.localPosition().y; },
      [&t, axis](float v) {
        Vector3 p = t.localPosition();
        (axis == 0 ? p.x : p.y) = v;
        t.SetLocalPosition(p);
      },
      to, duration, snapping);
}

// Euler angles: x, y local and z world.
Vector3 Angles(const Transform& t) {
  // The mix of spaces must match SetAngles, or the first step would make the object jump.
  const Vector3 local = t.localEulerAngles();
  return {local.x, local.y, t.rotationZ()};
}

void SetAngles(Transform& t, Vector3 angles) {
  // Local z is read before the change and written back with x and y, so the world z has to be set
  // last; the other way round, the old local z would overwrite it.
  const Vector3 local = t.localEulerAngles();
  t.SetLocalEulerAngles({angles.x, angles.y, local.z});
  t.SetRotationZ(angles.z);
}

// Blends Euler angles axis by axis. The end is worked out in Capture because the short way round
// depends on the angles at the start.
class RotateDriver final : public detail::Driver {
 public:
  RotateDriver(Transform& t, Vector3 to, RotateMode mode) : t_(t), to_(to), mode_(mode) {}
  void Capture() override {
    from_ = Angles(t_);
    // Beyond360 keeps this end as given, so 0 to 720 makes two full turns.
    end_ = to_;
    if (mode_ == RotateMode::Fast) {
      // The short way round: at most half a turn on each axis.
      auto shortest = [](float from, float to) {
        // fmod leaves delta between -360 and 360, so one correction is enough. From 350 to 10
        // delta is -340, then 20, and the end becomes 370: the blend passes through 360 instead of
        // turning back.
        float delta = std::fmod(to - from, 360.0f);
        if (delta > 180) delta -= 360;
        if (delta < -180) delta += 360;
        return from + delta;
      };
      end_ = {shortest(from_.x, to_.x), shortest(from_.y, to_.y), shortest(from_.z, to_.z)};
    }
  }
  void Apply(float t) override { SetAngles(t_, Lerp(from_, end_, t)); }

 private:
  Transform& t_;
  Vector3 to_;
  RotateMode mode_;
  Vector3 from_, end_;
};

// A swing that shrinks to nothing: `vibrato` half-waves over the run, the
// ones against the punch scaled by `elasticity`.
float PunchShape(float t, int vibrato, float elasticity) {
  // Past the end 1 - t would turn negative and start the swing again; 0 leaves the value where it
  // began.
  if (t >= 1) return 0;
  // With vibrato 4 and elasticity 0.5, t = 0.125 gives 1 * 0.875, and t = 0.375 gives -1 * 0.5 *
  // 0.625 = -0.3125.
  float wave = std::sin(std::numbers::pi_v<float> * static_cast<float>(std::max(1, vibrato)) * t);
  if (wave < 0) wave *= std::clamp(elasticity, 0.0f, 1.0f);
  return wave * (1 - t);
}

template <class Get, class Set>
class PunchDriver final : public detail::Driver {
 public:
  PunchDriver(Get get, Set set, Vector3 punch, int vibrato, float elasticity)
      : get_(std::move(get)), set_(std::move(set)), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}
  void Capture() override { start_ = get_(); }
  // The offset is added to start_, not to the current value, so steps don't pile up and t = 1
  // restores the start.
  void Apply(float t) override { set_(start_ + punch_ * PunchShape(t, vibrato_, elasticity_)); }

 private:
  Get get_;
  Set set_;
  Vector3 punch_;
  int vibrato_;
  float elasticity_;
  Vector3 start_;
};

template <class Get, class Set>
Tween Punch(Transform& t, Get get, Set set, Vector3 punch, float duration, int vibrato, float elasticity) {
  // Linear, because PunchShape already shapes the motion over time; another ease would space the
  // half-waves unevenly.
  return detail::Make(std::make_unique<PunchDriver<Get, Set>>(std::move(get), std::move(set), punch, vibrato, elasticity),
                      duration, &t, Ease::Linear);
}

class JumpDriver final : public detail::Driver {
 public:
  JumpDriver(Transform& t, Vector3 to, float power, int jumps, bool snapping)
      : t_(t), to_(to), power_(power), jumps_(std::max(1, jumps)), snapping_(snapping) {}
  void Capture() override { from_ = t_.position(); }
  void Apply(float t) override {
    // The line takes t as it comes while the hops clamp it, so a t outside 0..1 moves along the
    // line with no height added.
    Vector3 p = Lerp(from_, to_, t);
    // Each hop is a parabola that starts and lands on the straight line.
    const float hops = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(jumps_);
    // With 2 jumps, t = 0.25 gives hops = 0.5 and f = 0.5, the top of the first hop.
    const float f = t >= 1 ? 0 : hops - std::floor(hops);
    // 4 * f * (1 - f) is 1 at f = 0.5, so power_ is the full height above the line.
    p.y += power_ * 4 * f * (1 - f);
    t_.SetPosition(snapping_ ? Snap(p) : p);
  }
  // Straight-line length; the height of the hops is not counted.
  float Distance() const override { return Vector3::Distance(from_, to_); }

 private:
  Transform& t_;
  Vector3 to_;
  float power_;
  int jumps_;
  bool snapping_;
  Vector3 from_;
};

// Gives p1 at t = 0 and p2 at t = 1. p0 and p3 only bend the curve, so that neighbouring legs meet
// with the same direction.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float t2 = t * t, t3 = t2 * t;
  return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 + (p1 * 3 - p0 - p2 * 3 + p3) * t3) * 0.5f;
}

// Capture flattens the path into samples with a running length for each, and Apply turns progress
// into a distance along them. That keeps the speed even however long or short the legs are.
class PathDriver final : public detail::Driver {
 public:
  PathDriver(Transform& t, std::vector<Vector3> waypoints, PathType type, int resolution)
      : t_(t), waypoints_(std::move(waypoints)), type_(type), resolution_(std::max(1, resolution)) {}

  void Capture() override {
    std::vector<Vector3> points{t_.position()};
    points.insert(points.end(), waypoints_.begin(), waypoints_.end());
    // Emptied first so that a repeated Capture rebuilds the path instead of appending to it.
    samples_.clear();
    lengths_.clear();
    samples_.push_back(points.front());
    // A straight leg needs only its end point: three waypoints give 4 samples, against 31 for a
    // curve at resolution 10.
    const int steps = type_ == PathType::Linear ? 1 : resolution_;
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      // The first and last legs lack an outer neighbour, so the end point itself stands in for it.
      const Vector3 p0 = points[i == 0 ? 0 : i - 1];
      const Vector3 p3 = points[std::min(i + 2, points.size() - 1)];
      // Starts at 1 because the leg's first point is already in samples_ as the end of the one
      // before.
      for (int k = 1; k <= steps; ++k) {
        const float f = static_cast<float>(k) / static_cast<float>(steps);
        samples_.push_back(type_ == PathType::Linear ? Lerp(points[i], points[i + 1], f)
                                                     : CatmullRom(p0, points[i], points[i + 1], p3, f));
      }
    }
    float total = 0;
    lengths_.push_back(0);
    // Keeps lengths_ parallel to samples_: points (0,0), (3,0), (3,4) give 0, 3, 7.
    for (size_t i = 1; i < samples_.size(); ++i) lengths_.push_back(total += Vector3::Distance(samples_[i - 1], samples_[i]));
  }

  void Apply(float t) override {
    // With no waypoints, or all of them at the start, there is no length to divide up.
    if (samples_.size() < 2 || lengths_.back() <= 0) {
      if (!samples_.empty()) t_.SetPosition(samples_.back());
      return;
    }
    const float at = std::clamp(t, 0.0f, 1.0f) * lengths_.back();
    // The search skips entry 0 so that i - 1 is valid. With lengths 0, 3, 7 and t = 0.5, `at` is
    // 3.5, i is 2 and f is 0.5 / 4 = 0.125.
    const auto upper = std::lower_bound(lengths_.begin() + 1, lengths_.end(), at);
    const size_t i = std::min(static_cast<size_t>(upper - lengths_.begin()), lengths_.size() - 1);
    const float span = lengths_[i] - lengths_[i - 1];
    // A waypoint repeated in place gives a zero span; taking its end avoids dividing by zero.
    const float f = span > 0 ? (at - lengths_[i - 1]) / span : 1;
    t_.SetPosition(Lerp(samples_[i - 1], samples_[i], f));
  }

  // The length of the sampled pieces, known only after Capture; 0 before that.
  float Distance() const override { return lengths_.empty() ? 0 : lengths_.back(); }

 private:
  Transform& t_;
  std::vector<Vector3> waypoints_;
  PathType type_;
  int resolution_;
  std::vector<Vector3> samples_;
  std::vector<float> lengths_;  // distance along the path at each sample
};

template <class Target>
Tween AlphaOf(Target& target, float alpha, float duration) {
  return Value(
      &target, [&target] { return target.color().a; },
      [&target](float a) {
        // The colour is read afresh at each step, so changes other code makes to red, green and
        // blue survive a fade.
        Color c = target.color();
        c.a = a;
        target.SetColor(c);
      },
      alpha, duration);
}

template <class Target>
Tween ColorOf(Target& target, Color to, float duration) {
  return Value(
      &target, [&target] { return target.color(); }, [&target](Color c) { target.SetColor(c); }, to, duration);
}

}  // namespace

Tween Move(Transform& t, Vector3 to, float duration, bool snapping) {
  return Value(
      &t, [&t] { return t.position(); }, [&t](Vector3 p) { t.SetPosition(p); }, to, duration, snapping);
}

Tween MoveLocal(Transform& t, Vector3 to, float duration, bool snapping) {
  return Value(
      &t, [&t] { return t.localPosition(); }, [&t](Vector3 p) { t.SetLocalPosition(p); }, to, duration, snapping);
}

Tween MoveX(Transform& t, float to, float duration, bool snapping) { return WorldAxis(t, 0, to, duration, snapping); }
Tween MoveY(Transform& t, float to, float duration, bool snapping) { return WorldAxis(t, 1, to, duration, snapping); }
Tween MoveLocalX(Transform& t, float to, float duration, bool snapping) {
  return LocalAxis(t, 0, to, duration, snapping);
}
Tween MoveLocalY(Transform& t, float to, float duration, bool snapping) {
  return LocalAxis(t, 1, to, duration, snapping);
}

Tween AnchorPos(RectTransform& rect, Vector2 to, float duration, bool snapping) {
  return Value(
      &rect, [&rect] { return rect.anchoredPosition(); }, [&rect](Vector2 p) { rect.SetAnchoredPosition(p); }, to,
      duration, snapping);
}

Tween Scale(Transform& t, Vector3 to, float duration) {
  return Value(
      &t, [&t] { return t.localScale(); }, [&t](Vector3 s) { t.SetLocalScale(s); }, to, duration);
}

Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

Tween Rotate(Transform& t, Vector3 to, float duration, RotateMode mode) {
  return detail::Make(std::make_unique<RotateDriver>(t, to, mode), duration, &t);
}

// The punch is added to the scale, not multiplied: from 1 with punch 0.2 and vibrato 10, the first
// peak is about 1.19.
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(
      t, [&t] { return t.localScale(); }, [&t](Vector3 s) { t.SetLocalScale(s); }, punch, duration, vibrato,
      elasticity);
}

// Local angles on all three axes, unlike Rotate, whose z is the world rotation.
Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return Punch(
      t, [&t] { return t.localEulerAngles(); }, [&t](Vector3 e) { t.SetLocalEulerAngles(e); }, punch, duration,
      vibrato, elasticity);
}

Tween Jump(Transform& t, Vector3 to, float power, int jumps, float duration, bool snapping) {
  return detail::Make(std::make_unique<JumpDriver>(t, to, power, jumps, snapping), duration, &t);
}

Tween Path(Transform& t, std::vector<Vector3> waypoints, float duration, PathType type, int resolution) {
  return detail::Make(std::make_unique<PathDriver>(t, std::move(waypoints), type, resolution), duration, &t);
}

Tween Fade(SpriteRenderer& sprite, float alpha, float duration) { return AlphaOf(sprite, alpha, duration); }
Tween Fade(Graphic& graphic, float alpha, float duration) { return AlphaOf(graphic, alpha, duration); }
// A group has an alpha but no colour, so this bypasses AlphaOf; SetAlpha clamps each step to 0..1.
Tween Fade(CanvasGroup& group, float alpha, float duration) {
  return Value(
      &group, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, alpha, duration);
}

Tween ColorTo(SpriteRenderer& sprite, Color to, float duration) { return ColorOf(sprite, to, duration); }
Tween ColorTo(Graphic& graphic, Color to, float duration) { return ColorOf(graphic, to, duration); }

Tween Fill(Image& image, float to, float duration) {
  return Value(
      &image, [&image] { return image.fillAmount(); }, [&image](float v) { image.SetFillAmount(v); }, to, duration);
}

Tween OrthoSize(Camera& camera, float to, float duration) {
  return Value(
      &camera, [&camera] { return camera.orthographicSize(); },
      [&camera](float v) { camera.SetOrthographicSize(v); }, to, duration);
}

// With no target given, whatever the two functions refer to must outlive the tween's use of them.
Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration) {
  return Value(nullptr, std::move(get), std::move(set), to, duration);
}

Tween To(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 to, float duration) {
  return Value(nullptr, std::move(get), std::move(set), to, duration);
}

Tween To(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 to, float duration) {
  return Value(nullptr, std::move(get), std::move(set), to, duration);
}

}  // namespace engine::tween
