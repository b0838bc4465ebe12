#pragma once
// Position, rotation about z and scale in a parent-child tree, with sibling
// order. Rectangle transforms add the UI layout fields.
//
// The world pose (matrix, rotation and scale) is cached: it is made from the
// parent's when first read, and every change of a local pose or a parent
// marks the transform and its subtree stale (PoseChanged), so reading a deep
// transform's pose costs one look at a flag.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SlabPool.h"
#include "engine/objects/Component.h"
#include "engine/objects/UiVersion.h"

namespace engine {

class Transform : public Component {
 public:
  // Made with every object and read by every move: kept in slabs.
  ENGINE_SLAB_ALLOCATED
  Transform* parent() const { return parent_.get(); }
  // Reparents; with `worldPositionStays` the world position, rotation and
  // scale are kept by changing the local ones. Null makes a scene root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  // Moves on whenever what Find gives may change anywhere: a parent, the
  // order of siblings or a name changed, or an object left its parent.
  static uint64_t pathsVersion() { return pathsEpoch_ + Object::namesVersion(); }
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { SetLocal(localPosition_, p); }
  // Rotation about z in degrees (x and y are kept for completeness).
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e) { SetLocal(localEuler_, e); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { SetLocal(localScale_, s); }

  Vector3 position() const { return worldPose().matrix.Apply({0, 0, 0}); }
  void SetPosition(Vector3 world);
  float rotationZ() const { return worldPose().degrees; }  // world rotation about z in degrees
  void SetRotationZ(float degrees);
  Vector3 lossyScale() const { return worldPose().scale; }

  Vector3 TransformPoint(Vector3 local) const { return worldPose().matrix.Apply(local); }
  // Several points at once.
  void TransformPoints(Vector3* points, size_t count) const;
  Vector3 InverseTransformPoint(Vector3 world) const { return worldPose().matrix.InverseApply(world); }

  // For the engine module that must hear of moves (2D physics): a watched
  // transform calls the pose listener, with the note it was watched with,
  // when its world pose goes stale (it or an ancestor moved, turned, scaled
  // or changed parent). It calls once and then not again until its pose has
  // been read, so a listener reads the pose of what it heard of before it
  // counts on hearing of it again. One listener and one note a transform.
  using PoseListener = void (*)(Transform&, void* note);
  static void SetPoseListener(PoseListener listener) { poseListener_ = listener; }
  void Watch(void* note) { watchNote_ = note; }
  void Unwatch() { watchNote_ = nullptr; }
  void* watchNote() const { return watchNote_; }

 private:
  friend class SceneObject;
  friend class World;

  // A 2D affine map (x, y) plus an offset on z.
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;
    Vector3 Apply(Vector3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
    Vector3 InverseApply(Vector3 p) const;
    Affine operator*(const Affine& o) const;
  };
  struct WorldPose {
    Affine matrix;
    float degrees = 0;
    Vector3 scale = Vector3::one();
  };

  const WorldPose& worldPose() const {
    if (!worldValid_) RefreshWorldPose();
    return world_;
  }
  void RefreshWorldPose() const;
  // A local field takes a new value; the same bits change nothing.
  void SetLocal(Vector3& field, Vector3 value);
  // Every change of the local pose or of the parent ends here: the world
  // poses of this transform and its subtree go stale.
  void PoseChanged();
  void MarkSubtreeStale();
  void RemoveChild(Transform* child);

  static inline PoseListener poseListener_ = nullptr;
  static inline uint64_t pathsEpoch_ = 0;

  // What a move reads and writes comes first, so that most moves touch one
  // or two cache lines of the transform.
  Ref<Transform> parent_;
  void* watchNote_ = nullptr;
  // Whether world_ (below) holds; a valid transform's parent is valid too,
  // so a stale one has a stale subtree.
  mutable bool worldValid_ = false;
  Vector3 localPosition_;
  std::vector<Ref<Transform>> children_;
  Vector3 localEuler_;
  Vector3 localScale_ = Vector3::one();
  mutable WorldPose world_;
};

// The UI's transform: anchors in the parent's rectangle, a pivot, the anchored
// position and the size difference to the anchors.
class RectTransform final : public Transform {
 public:
  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { UiVersion::Set(anchorMin_, v); }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { UiVersion::Set(anchorMax_, v); }
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v) { UiVersion::Set(pivot_, v); }
  Vector2 anchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 v) { UiVersion::Set(anchoredPosition_, v); }
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v) { UiVersion::Set(sizeDelta_, v); }

  // The rectangle in local space, relative to the pivot. A root rectangle
  // takes its size delta, or the screen size when it carries a screen canvas.
  Rect rect() const;
  // The rectangle of this object in the root's space (screen space for a
  // screen canvas), for hit tests and layout checks.
  Rect worldRect() const;
  // Both at once, walking up to the root once.
  struct Rects {
    Rect local, world;
  };
  Rects rects() const;
  // Both from the parent's (null when the parent has no rectangle), for
  // walks down the tree that have the parent's at hand.
  Rects RectsUnder(const Rects* parent) const;
  // Screen canvases size their root rectangle to the screen.
  void SetScreenSized(bool screenSized) { UiVersion::Set(screenSized_, screenSized); }

 private:

  bool screenSized_ = false;
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 anchoredPosition_;
  Vector2 sizeDelta_{100, 100};
};

}  // namespace engine
