/*
 * Passes lifecycle events and shape changes to the physics world. Enabling or changing only marks
 * the collider for the next sync, disabling or destroying detaches it at once, and the two queries
 * sync first.
 */
#include "engine/physics/Collider2D.h"

#include <typeinfo>

#include "engine/objects/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  // Every collider asks at every step: a type test, not a cast, per component.
  for (const Transform* t = &transform(); t; t = t->parent())
    for (const auto& ref : t->gameObject().components()) {
      Component* c = ref.get();
      // A disabled or dying body is skipped, and the climb goes on above it.
      if (c && typeid(*c) == typeid(Rigidbody2D) && !c->destroying() && c->isActiveAndEnabled())
        return static_cast<Rigidbody2D*>(c);
    }
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const { return PhysicsWorld2D::TestPoint(*this, point); }
Rect Collider2D::bounds() const { return PhysicsWorld2D::Bounds(*this); }

void Collider2D::ShapeChanged() {
  // Reconcile compares this version; without the increment, a resize under an unmoved transform
  // would keep the old fixtures.
  ++shapeVersion_;
  PhysicsWorld2D::ColliderChanged(*this);
}

void Collider2D::OnEnable() { PhysicsWorld2D::EnableCollider(*this); }
void Collider2D::OnDisable() { PhysicsWorld2D::DisableCollider(*this); }
void Collider2D::OnDestroy() { PhysicsWorld2D::ForgetCollider(*this); }
void Collider2D::Doomed() { PhysicsWorld2D::ColliderChanged(*this); }

}  // namespace engine
