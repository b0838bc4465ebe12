/*
 * Keeps a rigid body's settings in the component and passes them to its Box2D body while there is
 * one. Setters store the value first, so a change made without a body is kept. The velocity
 * getters ask the live body when they can, because the simulation changes its velocity behind the
 * stored copy.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld2D.h"

namespace engine {

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  // The body keeps the velocity it has now, not the one last set.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  bodyType_ = type;
  if (type == RigidbodyType2D::Static) {
    velocity_ = {};
    angularVelocity_ = 0;
  }
  PhysicsWorld2D::ApplyBodySettings(*this);
}

void Rigidbody2D::SetGravityScale(float scale) {
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
  freezeRotation_ = freeze;
  // Without a body angularVelocity() returns this stored value, so the old spin must not stay in
  // it.
  if (freeze) angularVelocity_ = 0;
  if (body_) body_->SetFixedRotation(freeze);
}

Vector2 Rigidbody2D::velocity() const {
  if (!body_) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
  if (bodyType_ == RigidbodyType2D::Static) return;
  velocity_ = velocity;
  if (body_) body_->SetLinearVelocity({velocity.x, velocity.y});
}

float Rigidbody2D::angularVelocity() const {
  // Box2D turns in radians per second: a live body at b2_pi / 2 reads as 90 here.
  return body_ ? body_->GetAngularVelocity() * 180.0f / b2_pi : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (bodyType_ == RigidbodyType2D::Static) return;
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * b2_pi / 180.0f);
}

void Rigidbody2D::OnEnable() { PhysicsWorld2D::EnableBody(*this); }
void Rigidbody2D::OnDisable() { PhysicsWorld2D::DisableBody(*this); }
void Rigidbody2D::OnDestroy() { PhysicsWorld2D::DisableBody(*this); }
void Rigidbody2D::Doomed() { PhysicsWorld2D::BodyChanged(*this); }

}  // namespace engine
