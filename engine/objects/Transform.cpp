#include "engine/core/CachedCast.h"
#include "engine/objects/Transform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/objects/ComponentOrder.h"
#include "engine/objects/SceneObject.h"
#include "engine/scenes/SceneManager.h"

namespace engine {
namespace {

// A 2D affine map (x, y) plus an offset on z.
struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
  Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
  Affine operator*(const Affine& o) const {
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
  Vector3 InverseApply(Vector3 p) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0, p.z - tz};
    float x = p.x - tx, y = p.y - ty;
    return {(d * x - c * y) / det, (-b * x + a * y) / det, p.z - tz};
  }
};

constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Affine Local(const Transform& t) {
  float r = t.localEulerAngles().z * kDegToRad;
  float cs = std::cos(r), sn = std::sin(r);
  Vector3 s = t.localScale();
  Vector3 p = t.localPosition();
  return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, p.x, p.y, p.z};
}

// The root's matrix first, then each child's down to `t` (the products in
// that order), without a list of the chain on the heap.
Affine ToWorld(const Transform* t) {
  if (!t) return Affine{};
  return ToWorld(t->parent()) * Local(*t);
}

}  // namespace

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
  for (const Transform* t = this; t; t = t->parent())
    if (t == ancestor) return true;
  return false;
}

void Transform::RemoveChild(Transform* child) {
  std::erase_if(children_, [child](const Ref<Transform>& r) { return !r || r.get() == child; });
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == this->parent()) return;
  if (parent && parent->IsChildOf(this)) {
    Log::Error("Cannot parent \"" + gameObject().name() + "\" under its own descendant");
    return;
  }
  SceneObject& object = gameObject();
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
  SceneObject::HierarchyChanged();
  ComponentOrder::MarkRunnableStale();
  if (parent) {
    parent->children_.emplace_back(this);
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
    auto safe = [](float v, float p) { return std::fabs(p) < 1e-12f ? v : v / p; };
    localScale_ = {safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y),
                   safe(worldScale.z, parentScale.z)};
  }
  if (wasActive != object.activeInHierarchy()) Lifecycle::Refresh(object);
}

int Transform::GetSiblingIndex() const {
  if (Transform* p = parent()) {
    int i = 0;
    for (auto& child : p->children_) {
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
  if (Transform* p = parent()) {
    p->RemoveChild(this);
    index = std::clamp(index, 0, p->childCount());
    p->children_.insert(p->children_.begin() + index, Ref<Transform>(this));
  } else {
    SceneObject& object = gameObject();
    SceneManager::RemoveRoot(object.sceneHandle_, &object);
    SceneManager::AddRoot(object.sceneHandle_, &object, std::max(0, index));
  }
}

Vector3 Transform::position() const { return ToWorld(this).Apply({0, 0, 0}); }

void Transform::SetPosition(Vector3 world) {
  localPosition_ = parent() ? ToWorld(parent()).InverseApply(world) : world;
}

float Transform::rotationZ() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent()) r += t->localEuler_.z;
  return r;
}

void Transform::SetRotationZ(float degrees) {
  localEuler_.z = degrees - (parent() ? parent()->rotationZ() : 0.0f);
}

Vector3 Transform::lossyScale() const {
  Vector3 s = localScale_;
  for (const Transform* t = parent(); t; t = t->parent()) s = s.Scale(t->localScale_);
  return s;
}

Vector3 Transform::TransformPoint(Vector3 local) const { return ToWorld(this).Apply(local); }
void Transform::TransformPoints(Vector3* points, size_t count) const {
  const Affine m = ToWorld(this);
  for (size_t i = 0; i < count; ++i) points[i] = m.Apply(points[i]);
}
Vector3 Transform::InverseTransformPoint(Vector3 world) const { return ToWorld(this).InverseApply(world); }

Rect RectTransform::rect() const { return rects().local; }

Rect RectTransform::worldRect() const { return rects().world; }

RectTransform::Rects RectTransform::rects() const {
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
  size = {(anchorMax_.x - anchorMin_.x) * pr.width + sizeDelta_.x,
          (anchorMax_.y - anchorMin_.y) * pr.height + sizeDelta_.y};
  const Rect local{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
  const Rect& pw = parentRects->world;
  // The pivot's place: the anchor reference point plus the anchored position.
  float anchorX = pw.x + pw.width * (anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x);
  float anchorY = pw.y + pw.height * (anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y);
  float px = anchorX + anchoredPosition_.x;
  float py = anchorY + anchoredPosition_.y;
  return {local, {px + local.x, py + local.y, local.width, local.height}};
}

}  // namespace engine
