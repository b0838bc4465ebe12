#pragma once
// Position, rotation about z and scale in a parent-child tree, with sibling
// order. Rectangle transforms add the UI layout fields.
#include <vector>

#include "engine/core/Math.h"
#include "engine/objects/Component.h"
#include "engine/objects/UiVersion.h"

namespace engine {

class Transform : public Component {
 public:
  Transform* parent() const { return parent_.get(); }
  // Reparents; with `worldPositionStays` the world position, rotation and
  // scale are kept by changing the local ones. Null makes a scene root.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A child by name, or a path of names separated by '/'.
  Transform* Find(const std::string& path) const;
  Transform* root();
  bool IsChildOf(const Transform* ancestor) const;

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; }
  // Rotation about z in degrees (x and y are kept for completeness).
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e) { localEuler_ = e; }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; }

  Vector3 position() const;
  void SetPosition(Vector3 world);
  float rotationZ() const;  // world rotation about z in degrees
  void SetRotationZ(float degrees);
  Vector3 lossyScale() const;

  Vector3 TransformPoint(Vector3 local) const;
  // Several points at once: the world matrix is made once for all of them.
  void TransformPoints(Vector3* points, size_t count) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

 private:
  friend class SceneObject;
  friend class World;
  void RemoveChild(Transform* child);

  Ref<Transform> parent_;
  std::vector<Ref<Transform>> children_;
  Vector3 localPosition_;
  Vector3 localEuler_;
  Vector3 localScale_ = Vector3::one();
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
