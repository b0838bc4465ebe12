#pragma once
// A 2D rigid body: the colliders on its object and below it move with it.
// Dynamic bodies fall (gravity times the gravity scale) and are pushed by
// contacts, and the simulation writes their pose back to the transform;
// kinematic bodies move only by their velocity or by their transform; static
// bodies stand still. Moving the transform in code moves the body along at
// the next fixed step or query.
#include "engine/core/Math.h"
#include "engine/objects/Component.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

class Rigidbody2D final : public Component {
 public:
  RigidbodyType2D bodyType() const { return bodyType_; }
  void SetBodyType(RigidbodyType2D type);
  bool isKinematic() const { return bodyType_ == RigidbodyType2D::Kinematic; }

  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  // Units per second; static bodies keep zero.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  // Contacts and turning no longer rotate the body (a car that must stay
  // upright when it bumps into things).
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  // Degrees per second about the screen axis.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Doomed() override;

 private:
  friend class PhysicsWorld2D;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  float gravityScale_ = 1;
  Vector2 velocity_;
  float angularVelocity_ = 0;
  bool freezeRotation_ = false;
  b2Body* body_ = nullptr;
};

}  // namespace engine
