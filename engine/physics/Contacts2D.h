#pragma once
// Contact callbacks of 2D physics. After each fixed step the world compares
// the touching pairs with those of the step before and tells both sides, in
// a fixed order: first every exit, then every enter, then every stay of a
// trigger pair, each list ordered by the pair's colliders in creation order.
// Components implement the interface on the collider's object (or on its
// rigid body's object); only active, enabled components hear. A callback may
// destroy anything, the other side included: whoever is gone hears no more.
#include "engine/core/Object.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class SceneObject;
class Transform;

// A contact of two solid colliders, as seen from one side.
struct Collision2D {
  // The other side's collider and this side's own.
  Ref<Collider2D> collider;
  Ref<Collider2D> otherCollider;

  // The other side's object, transform and rigid body (null without one).
  SceneObject& gameObject() const;
  Transform& transform() const;
  Rigidbody2D* rigidbody() const;
};

namespace detail {
// Set by the handlers' own OnTriggerStay2D when a class keeps it.
inline bool stayUnheard = false;
}  // namespace detail

class IContactHandler2D {
 public:
  virtual ~IContactHandler2D() = default;
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  // Told at every fixed step of a trigger pair. A handler whose class does
  // not have its own is not called for stays again once the world has seen
  // that (an override need not call this one).
  virtual void OnTriggerStay2D(Collider2D& /*other*/) { detail::stayUnheard = true; }
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}
  virtual void OnCollisionEnter2D(Collision2D& /*collision*/) {}
  virtual void OnCollisionExit2D(Collision2D& /*collision*/) {}
};

}  // namespace engine
