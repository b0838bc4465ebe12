#pragma once
// Inside 2D physics: one Box2D world that the colliders and rigid bodies
// register with. It runs at the frame's fixed-step hook: transform moves go
// to the bodies, the world steps, moving bodies write their pose back, and
// the contacts that began or ended are delivered (Contacts2D.h). Box2D never
// calls game code: its callbacks only count contacts, so components may
// create and destroy colliders from any callback.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Collider2D;

class PhysicsWorld2D {
 public:
  PhysicsWorld2D() = delete;

  // Colliders and bodies follow their transforms' moves and their own
  // changes at the next sync (a step or a query), each once, whatever the
  // number of queries.
  static void EnableCollider(Collider2D& collider);
  // The collider's shape or state changed: it syncs next time.
  static void ColliderChanged(const Collider2D& collider);
  // Removes the collider's shapes and delivers the exits of its contacts.
  static void DisableCollider(Collider2D& collider);
  static void ForgetCollider(Collider2D& collider);
  static void EnableBody(Rigidbody2D& body);
  static void DisableBody(Rigidbody2D& body);
  // The body's standing changed (a deferred destroy): the colliders that
  // might ride on it look again at the next sync.
  static void BodyChanged(Rigidbody2D& body);
  // Body type, gravity scale and velocities from the component to its body.
  static void ApplyBodySettings(Rigidbody2D& body);
  // The body's Box2D body while it is enabled, else null.
  static b2Body* BodyOf(const Rigidbody2D& body) { return body.body_; }

  // Brings what changed since the last sync in line with its components.
  static void Sync();
  static void FixedStep();
  static bool TestPoint(const Collider2D& collider, Vector2 point);
  static Rect Bounds(const Collider2D& collider);
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask);
  // The same answer through Box2D's tree instead of the point grid: what
  // the grid is checked against.
  static std::vector<Collider2D*> OverlapPointAllThroughTree(Vector2 point, int32_t layerMask);
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask);

  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);
};

}  // namespace engine
