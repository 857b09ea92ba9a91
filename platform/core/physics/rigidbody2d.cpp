#include "platform/core/physics/rigidbody2d.h"

#include <box2d/box2d.h>

#include "platform/core/physics/physics2d.h"
#include "platform/core/world.h"

namespace of {

namespace {
constexpr float kDegPerRad = 57.29577951308232f;
}

Physics2D* Rigidbody2D::physics() const {
  if (!physics_) physics_ = world().system<Physics2D>();
  return physics_;
}

b2Body* Rigidbody2D::liveBody() const {
  if (Physics2D* p = physics()) p->sync();
  return body_;
}

void Rigidbody2D::awake() {
  if (Physics2D* p = physics()) p->add(this);
}

void Rigidbody2D::onActiveChanged(bool) {
  if (Physics2D* p = physics()) p->markDirty();
}

void Rigidbody2D::onDestroy() {
  if (Physics2D* p = physics()) {
    p->destroyBodyOf(this);
    p->remove(this);
  }
}

void Rigidbody2D::onTransformSet() {
  // Kinematic bodies follow their transforms by velocity before each step; others jump,
  // keeping their velocity (a planet sent back to the launch point flies on from there).
  if (!body_ || bodyType == BodyType::Kinematic) return;
  Physics2D* p = physics();
  if (!p || p->writingBack()) return;
  Vec3 pos = gameObject().position();
  body_->SetTransform({pos.x, pos.y}, gameObject().rotation().angleZ() / kDegPerRad);
  body_->SetAwake(true);
}

void Rigidbody2D::addImpulse(Vec2 impulse) {
  if (b2Body* b = liveBody()) b->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

Vec2 Rigidbody2D::velocity() const {
  b2Body* b = liveBody();
  if (!b) return {};
  b2Vec2 v = b->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::setVelocity(Vec2 v) {
  if (b2Body* b = liveBody()) b->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::angularVelocity() const {
  b2Body* b = liveBody();
  return b ? b->GetAngularVelocity() * kDegPerRad : 0.0f;
}

float Rigidbody2D::mass() const {
  b2Body* b = liveBody();
  return b ? b->GetMass() : 0.0f;
}

}  // namespace of
