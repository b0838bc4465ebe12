#pragma once
// The 2D physics world's settings and queries. Queries see every enabled
// collider where its transform is now (pending transform moves are applied
// first). Layer masks select objects by their layer: bit n is layer n.
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Collider2D;

// What a ray hit; tests false when it hit nothing.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vector2 point;
  Vector2 normal;
  // Along the ray, in world units; 0 when the ray starts inside.
  float distance = 0;
  explicit operator bool() const;
};

class Physics2D {
 public:
  Physics2D() = delete;

  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int32_t kAllLayers = -1;
  // Every layer but "Ignore Raycast".
  static constexpr int32_t kDefaultRaycastLayers = ~(1 << kIgnoreRaycastLayer);

  // World units per second squared; (0, -9.81) unless set.
  static Vector2 gravity();
  static void SetGravity(Vector2 gravity);
  // Whether queries see triggers (on unless set).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
  // Stops or allows contacts between objects of two layers (0 to 31).
  static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layerA, int layerB);

  // The colliders containing a world point, topmost first: nearest the camera
  // (lowest z) first, and on equal z the newest collider first.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int32_t layerMask = kDefaultRaycastLayers);
  // The topmost of those, or null.
  static Collider2D* OverlapPoint(Vector2 point, int32_t layerMask = kDefaultRaycastLayers);
  // The first collider along a ray. A collider containing the origin is hit
  // at distance 0; a zero direction only tests the origin (a tap's query).
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction,
                              float distance = std::numeric_limits<float>::infinity(),
                              int32_t layerMask = kDefaultRaycastLayers);

  // Applies transform moves to the bodies now (queries and steps do it).
  static void SyncTransforms();
};

}  // namespace engine
