#include "engine/physics/Collider2D.h"

#include "engine/objects/SceneObject.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    for (Rigidbody2D* rb : t->gameObject().GetComponents<Rigidbody2D>())
      if (rb->isActiveAndEnabled()) return rb;
  return nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const { return PhysicsWorld2D::TestPoint(*this, point); }

void Collider2D::OnEnable() { PhysicsWorld2D::EnableCollider(*this); }
void Collider2D::OnDisable() { PhysicsWorld2D::DisableCollider(*this); }
void Collider2D::OnDestroy() { PhysicsWorld2D::ForgetCollider(*this); }

}  // namespace engine
