/*
 * Forwards settings and queries to the physics world, which holds the state and applies pending
 * transform moves before it answers a query.
 */
#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

// Tests false once the collider is destroyed, so a kept hit can change its answer.
RaycastHit2D::operator bool() const { return collider.alive(); }

Vector2 Physics2D::gravity() { return PhysicsWorld2D::gravity(); }
void Physics2D::SetGravity(Vector2 gravity) { PhysicsWorld2D::SetGravity(gravity); }
bool Physics2D::queriesHitTriggers() { return PhysicsWorld2D::queriesHitTriggers(); }
void Physics2D::SetQueriesHitTriggers(bool hit) { PhysicsWorld2D::SetQueriesHitTriggers(hit); }

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
  // Layers outside 0 to 31 throw here, while the getter answers false for them.
  PhysicsWorld2D::IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
  return PhysicsWorld2D::GetIgnoreLayerCollision(layerA, layerB);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int32_t layerMask) {
  return PhysicsWorld2D::OverlapPointAll(point, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int32_t layerMask) {
  // Sorted by z, newest first on ties: of colliders at z 0 and -1, the front is the one at -1.
  auto all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int32_t layerMask) {
  return PhysicsWorld2D::Raycast(origin, direction, distance, layerMask);
}

void Physics2D::SyncTransforms() { PhysicsWorld2D::Sync(); }

}  // namespace engine
