/*
 * Keeps the parent-child tree, turns local poses into world poses, and works out UI rectangles. A
 * change drops cached poses down the subtree, and a later read rebuilds them from the nearest
 * valid ancestor. The world setters convert through the parent's pose and store a local value.
 * Reparenting also touches the scene's root list, the cached active state and the runnable list,
 * so the order of its steps matters. Rectangles are not cached and take no account of the pose's
 * rotation or scale.
 */
#include "engine/core/CachedCast.h"
#include "engine/objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/ComponentOrder.h"
#include "engine/objects/SceneObject.h"
#include "engine/scenes/SceneManager.h"

namespace engine {
namespace {

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// Compares bits, not values: 0 and -0 count as different, while storing the same NaN again counts
// as no change.
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

Vector3 Transform::Affine::InverseApply(Vector3 p) const {
  float det = a * d - b * c;
  // A scale of 0 on x or y flattens the plane, and such a map has no inverse; x and y then come
  // out as 0 and only the z offset is undone.
  if (std::fabs(det) < 1e-12f) return {0, 0, p.z - tz};
  float x = p.x - tx, y = p.y - ty;
  return {(d * x - c * y) / det, (-b * x + a * y) / det, p.z - tz};
}

// The right-hand map is applied first, so a parent stands on the left. Offsets on z just add up,
// since z is neither turned nor scaled.
Transform::Affine Transform::Affine::operator*(const Affine& o) const {
  Affine r;
  r.a = a * o.a + c * o.b;
  r.b = b * o.a + d * o.b;
  r.c = a * o.c + c * o.d;
  r.d = b * o.c + d * o.d;
  r.tx = a * o.tx + c * o.ty + tx;
  r.ty = b * o.tx + d * o.ty + ty;
  r.tz = tz + o.tz;
  return r;
}

// The parent's pose times the local one; a root's starts from the identity,
// so every pose is the product of the chain from the root down.
void Transform::RefreshWorldPose() const {
  const Transform* parent = this->parent();
  const WorldPose top;
  const WorldPose& above = parent ? parent->worldPose() : top;
  const float r = localEuler_.z * kDegToRad;
  const float cs = std::cos(r), sn = std::sin(r);
  const Vector3& s = localScale_;
  const Vector3& p = localPosition_;
  // Scale is applied first, then rotation, then the offset. With 90 degrees and scale (2, 1) the
  // map is a=0, b=2, c=-1, d=0, so the local point (1, 0) lands at (0, 2) plus the position.
  world_.matrix = above.matrix * Affine{cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
  // Angles add without wrapping: 270 under a parent at 180 reads as 450.
  world_.degrees = localEuler_.z + (parent ? above.degrees : 0.0f);
  world_.scale = parent ? localScale_.Scale(above.scale) : localScale_;
  worldValid_ = true;
}

void Transform::SetLocal(Vector3& field, Vector3 value) {
  if (SameBits(field, value)) return;
  field = value;
  PoseChanged();
}

void Transform::PoseChanged() { MarkSubtreeStale(); }

void Transform::MarkSubtreeStale() {
  // A stale transform's subtree is stale already.
  if (!worldValid_) return;
  // Cleared before the listener is called, so a listener that reads the pose gets one made from
  // the new values.
  worldValid_ = false;
  if (watchNote_ && poseListener_) poseListener_(*this, watchNote_);
  for (const Ref<Transform>& child : children_)
    if (Transform* t = child.get()) t->MarkSubtreeStale();
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)].get();
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const Transform* next = nullptr;
    for (auto& child : current->children_)
      if (child && child->gameObject().name() == part) {
        // The first child that matches is followed and there is no going back: with two children
        // named "Arm", a "Hand" under the second is not found by "Arm/Hand".
        next = child.get();
        break;
      }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return const_cast<Transform*>(current == this ? nullptr : current);
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->parent()) t = t->parent();
  return t;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  // The walk starts at this transform, so it counts as its own child; that is how SetParent also
  // refuses to put a transform under itself.
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

void Transform::RemoveChild(Transform* child) {
  ++pathsEpoch_;
  std::erase_if(children_, [child](const Ref<Transform>& r) { return !r || r.get() == child; });
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == this->parent()) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot parent \"" + gameObject().name() + "\" under its own descendant");
    return;
  }
  SceneObject& object = gameObject();
  // The old state has to be read before the links change. Reading the position also makes the
  // cached pose valid, so PoseChanged below does not stop at its early return and a watcher hears
  // of the move.
  const bool wasActive = object.activeInHierarchy();
  const Vector3 worldPosition = position();
  const float worldRotation = rotationZ();
  const Vector3 worldScale = lossyScale();

  if (Transform* old = this->parent()) {
    old->RemoveChild(this);
  } else {
    SceneManager::RemoveRoot(object.sceneHandle_, &object);
  }
  parent_ = Ref<Transform>(parent);
  ++pathsEpoch_;
  PoseChanged();
  SceneObject::HierarchyChanged();
  ComponentOrder::MarkRunnableStale();
  if (parent) {
    parent->children_.emplace_back(this);
    // Each object stores its own scene handle, so a move between scenes has to rewrite the whole
    // subtree.
    const int sceneHandle = parent->gameObject().sceneHandle_;
    if (sceneHandle != object.sceneHandle_)
      for (auto& moved : Lifecycle::Subtree(object))
        if (moved) moved->sceneHandle_ = sceneHandle;
  } else {
    SceneManager::AddRoot(object.sceneHandle_, &object);
  }

  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotationZ(worldRotation);
    Vector3 parentScale = parent ? parent->lossyScale() : Vector3::one();
    // Divides the parent's scale out: world scale 2 under a parent scale of 4 gives a local 0.5.
    // Where the parent's axis is nearly 0, the world value is taken as it is.
    auto safe = [](float v, float p) { return std::fabs(p) < 1e-12f ? v : v / p; };
    SetLocal(localScale_, {safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y),
                           safe(worldScale.z, parentScale.z)});
  }
  // The epoch was raised above, so this compares against a fresh answer; a move that leaves the
  // active state the same needs no refresh.
  if (wasActive != object.activeInHierarchy()) Lifecycle::Refresh(object);
}

int Transform::GetSiblingIndex() const {
  if (Transform* p = parent()) {
    int i = 0;
    for (auto& child : p->children_) {
      // Dead refs do not count, so the index is a place among the live children.
      if (!child) continue;
      if (child.get() == this) return i;
      ++i;
    }
    return -1;
  }
  return SceneManager::RootIndex(gameObject().sceneHandle_, &gameObject());
}

void Transform::SetSiblingIndex(int index) {
  UiVersion::Bump();
  ++pathsEpoch_;
  if (Transform* p = parent()) {
    p->RemoveChild(this);
    // Clamped after the removal, so the count leaves this transform out: of three children, index
    // 5 becomes 2, the last place.
    index = std::clamp(index, 0, p->childCount());
    p->children_.insert(p->children_.begin() + index, Ref<Transform>(this));
  } else {
    SceneObject& object = gameObject();
    SceneManager::RemoveRoot(object.sceneHandle_, &object);
    SceneManager::AddRoot(object.sceneHandle_, &object, std::max(0, index));
  }
}

void Transform::SetPosition(Vector3 world) {
  SetLocal(localPosition_, parent() ? parent()->worldPose().matrix.InverseApply(world) : world);
}

void Transform::SetRotationZ(float degrees) {
  Vector3 euler = localEuler_;
  // The parent's rotation is taken off: a world 90 under a parent at 30 stores 60.
  euler.z = degrees - (parent() ? parent()->rotationZ() : 0.0f);
  SetLocal(localEuler_, euler);
}

void Transform::TransformPoints(Vector3* points, size_t count) const {
  const Affine& m = worldPose().matrix;
  for (size_t i = 0; i < count; ++i) points[i] = m.Apply(points[i]);
}

Rect RectTransform::rect() const { return rects().local; }

Rect RectTransform::worldRect() const { return rects().world; }

RectTransform::Rects RectTransform::rects() const {
  // A parent without a rectangle ends the walk, and this one is then laid out as a root.
  auto* parentRect = CachedCast<RectTransform>(parent());
  if (!parentRect) return RectsUnder(nullptr);
  const Rects parentRects = parentRect->rects();
  return RectsUnder(&parentRects);
}

RectTransform::Rects RectTransform::RectsUnder(const Rects* parentRects) const {
  Vector2 size = sizeDelta_;
  if (!parentRects) {
    if (screenSized_) size = {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    const Rect local{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    return {local, {0, 0, local.width, local.height}};  // a root spans its own space
  }
  const Rect& pr = parentRects->local;
  // Stretched anchors take a share of the parent, and the size delta adds to it. For a parent 800
  // wide, anchors 0.25 to 0.75 and a delta of -20, the width is 0.5 * 800 - 20 = 380.
  size = {(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
          (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
  const Rect local{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  const Rect& pw = parentRects->world;
  // The pivot's place: the anchor reference point plus the anchored position.
  float anchorX = pw.x + pw.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x);
  float anchorY = pw.y + pw.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
  float px = anchorX + anchoredPosition_.x;
  float py = anchorY + anchoredPosition_.y;
  // Going on with that example, pivot 0.5, an anchored x of 10 and a parent at x 0 put the pivot
  // at 400 + 10 = 410; local x is -190, so the rectangle runs from 220 to 600.
  return {local, {px + local.x, py + local.y, local.width, local.height}};
}

}  // namespace engine
