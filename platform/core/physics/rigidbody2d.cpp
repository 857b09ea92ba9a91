/*
 * Ties a component to the Box2D body that Physics2D makes and destroys for it. The hooks mostly
 * queue changes; the accessors go through body(), which flushes them first. Without a body,
 * getters return zero and setters do nothing.
 */
#include "platform/core/physics/rigidbody2d.h"

#include <box2d/b2_body.h>

#include "platform/core/physics/box2d_units.h"
#include "platform/core/physics/physics2d.h"
#include "platform/core/world.h"

namespace of {

void Rigidbody2D::awake() {
  physics_ = world().system<Physics2D>();
  built_ = true;
  refreshHearing();
  if (physics_) physics_->queue(*this);
}

void Rigidbody2D::onDestroy() {
  if (physics_) physics_->forget(*this);
}

void Rigidbody2D::onActiveChanged(bool active) {
  // Switched off and on between two flushes, the body was never disabled; this flag still makes
  // reconcile() put it at its transform.
  if (!active) restore_ = true;
  if (physics_ && built_) physics_->queue(*this);
}

void Rigidbody2D::onTransformSet(TransformChange) {
  // Poses written back after a step arrive here too and must not teleport the body.
  if (!physics_ || !built_ || physics_->writingBack() == this) return;
  if (bodyType == BodyType::Dynamic && body_) {
    physics_->teleport(*this);
  } else if (bodyType == BodyType::Static) {
    moved_ = true;
    physics_->queue(*this);
  }
  // Kinematic bodies read their transform before every step anyway.
}

// Still null without a Physics2D, or inside a flush that has not built this body yet, since a
// nested flush returns at once.
b2Body* Rigidbody2D::body() const {
  // A change anywhere (a collider switched off below this body) can change what we report.
  if (physics_ && (!body_ || physics_->hasQueuedChanges())) physics_->flush();
  return body_;
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
  if (b2Body* b = body()) b->ApplyLinearImpulseToCenter(toB2(impulse), true);
}

Vec2 Rigidbody2D::velocity() const {
  b2Body* b = body();
  return b ? fromB2(b->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (b2Body* b = body()) {
    b->SetLinearVelocity(toB2(v));
    if (v.x != 0 || v.y != 0) b->SetAwake(true);
  }
}

float Rigidbody2D::angularVelocity() const {
  b2Body* b = body();
  return b ? b->GetAngularVelocity() * kDegPerRad : 0.0f;
}

void Rigidbody2D::setAngularVelocity(float degreesPerSecond) {
  if (b2Body* b = body()) {
    b->SetAngularVelocity(degreesPerSecond * kRadPerDeg);
    if (degreesPerSecond != 0) b->SetAwake(true);
  }
}

// A dynamic body without area reports 1 kg, static and kinematic ones 0.
float Rigidbody2D::mass() const {
  b2Body* b = body();
  return b ? b->GetMass() : 0.0f;
}

Vec2 Rigidbody2D::bodyPosition() const {
  b2Body* b = body();
  return b ? fromB2(b->GetPosition()) : Vec2{};
}

}  // namespace of
