/*
 * Looks up the other side's object, transform and body through its collider at each call; only the
 * body lookup accepts an empty reference.
 */
#include "engine/physics/Contacts2D.h"

#include "engine/objects/SceneObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

SceneObject& Collision2D::gameObject() const { return collider->gameObject(); }
Transform& Collision2D::transform() const { return collider->transform(); }
Rigidbody2D* Collision2D::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace engine
