#include "platform/core/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/physics/colliders.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/world.h"

namespace of {

namespace {
constexpr float kRadPerDeg = 3.14159265358979f / 180.0f;

float angleOf(const SceneObject& o) { return o.rotation().angleZ() * kRadPerDeg; }

b2BodyType toBox2d(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_dynamicBody;
}

// The frame of `o` as seen from the body's object `base` (2D: translation, z angle, scale).
ShapeFrame frameIn(const SceneObject& o, const SceneObject& base) {
  ShapeFrame f;
  Vec3 s = o.lossyScale();
  f.scale = {s.x, s.y};
  if (&o == &base) return f;
  Vec3 local = base.rotation().inverse().rotate(o.position() - base.position());
  f.translation = {local.x, local.y};
  f.angleRadians = angleOf(o) - angleOf(base);
  Vec3 bs = base.lossyScale();
  f.scale = {bs.x != 0 ? s.x / bs.x : s.x, bs.y != 0 ? s.y / bs.y : s.y};
  return f;
}
}  // namespace

Physics2D::Physics2D() : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  world_->SetContactListener(this);
}

Physics2D::~Physics2D() { world_->SetContactListener(nullptr); }

void Physics2D::add(Rigidbody2D* rb) {
  bodies_.push_back(rb);
  dirty_ = true;
}

void Physics2D::remove(Rigidbody2D* rb) { bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), rb), bodies_.end()); }

void Physics2D::add(Collider2D* c) {
  colliders_.push_back(c);
  dirty_ = true;
}

void Physics2D::remove(Collider2D* c) {
  detach(c);
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), c), colliders_.end());
}

void Physics2D::destroyBodyOf(Rigidbody2D* rb) {
  if (!rb->body_) return;
  // The body takes its fixtures with it; the colliders must forget them.
  for (Collider2D* c : colliders_)
    if (!c->ownStatic_ && !c->fixtures_.empty() && c->fixtures_.front()->GetBody() == rb->body_) c->fixtures_.clear();
  world_->DestroyBody(rb->body_);
  rb->body_ = nullptr;
}

void Physics2D::createBody(Rigidbody2D* rb) {
  SceneObject& o = rb->gameObject();
  b2BodyDef d;
  d.type = toBox2d(rb->bodyType);
  Vec3 p = o.position();
  d.position = {p.x, p.y};
  d.angle = angleOf(o);
  d.gravityScale = rb->gravityScale;
  d.linearDamping = rb->linearDamping;
  d.angularDamping = rb->angularDamping;
  d.bullet = rb->bullet;
  d.fixedRotation = rb->fixedRotation;
  d.userData.pointer = reinterpret_cast<uintptr_t>(rb);
  rb->body_ = world_->CreateBody(&d);
}

void Physics2D::detach(Collider2D* c) {
  if (c->ownStatic_) {
    world_->DestroyBody(c->ownStatic_);
    c->ownStatic_ = nullptr;
    c->fixtures_.clear();
    return;
  }
  for (b2Fixture* f : c->fixtures_) f->GetBody()->DestroyFixture(f);
  c->fixtures_.clear();
}

void Physics2D::attach(Collider2D* c) {
  Rigidbody2D* rb = c->attachedBody();
  if (rb) {
    if (!rb->body_) return;  // its body is inactive: nothing to attach to
    c->build(rb->body_, frameIn(c->gameObject(), rb->gameObject()));
    return;
  }
  b2BodyDef d;
  d.type = b2_staticBody;
  Vec3 p = c->gameObject().position();
  d.position = {p.x, p.y};
  d.angle = angleOf(c->gameObject());
  c->ownStatic_ = world_->CreateBody(&d);
  c->build(c->ownStatic_, frameIn(c->gameObject(), c->gameObject()));
}

void Physics2D::sync() {
  if (!dirty_) return;
  dirty_ = false;
  for (Rigidbody2D* rb : bodies_) {
    bool want = rb->gameObject().activeInHierarchy() && !rb->gameObject().staged();
    if (want && !rb->body_) createBody(rb);
    if (!want && rb->body_) destroyBodyOf(rb);
  }
  for (Collider2D* c : colliders_) {
    bool want = c->gameObject().activeInHierarchy() && !c->gameObject().staged();
    bool has = !c->fixtures_.empty() || c->ownStatic_;
    if (want && !has) attach(c);
    if (!want && has) detach(c);
  }
}

void Physics2D::driveKinematic(float dt) {
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_kinematicBody) continue;
    const SceneObject& o = rb->gameObject();
    Vec3 p = o.position();
    b2Vec2 now = b->GetPosition();
    b->SetLinearVelocity({(p.x - now.x) / dt, (p.y - now.y) / dt});
    float da = angleOf(o) - b->GetAngle();
    da = std::remainder(da, 2.0f * 3.14159265358979f);  // the short way round
    b->SetAngularVelocity(da / dt);
  }
}

void Physics2D::writeBack() {
  writingBack_ = true;
  for (Rigidbody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody || !b->IsAwake()) continue;
    SceneObject& o = rb->gameObject();
    b2Vec2 p = b->GetPosition();
    o.setPosition({p.x, p.y, o.position().z});
    o.setRotation(Quat::axisAngle(0, 0, 1, b->GetAngle() / kRadPerDeg));
  }
  writingBack_ = false;
}

void Physics2D::BeginContact(b2Contact* contact) {
  auto* a = reinterpret_cast<Collider2D*>(contact->GetFixtureA()->GetUserData().pointer);
  auto* b = reinterpret_cast<Collider2D*>(contact->GetFixtureB()->GetUserData().pointer);
  if (!a || !b) return;
  bool trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
  events_.push_back({a->gameObject().id(), b->gameObject().id(), trigger});
}

void Physics2D::dispatch(World& world) {
  // Handlers may activate, move or destroy objects: events are collected during the step and
  // delivered now; one whose objects are gone or inactive by its turn is dropped.
  auto events = std::move(events_);
  events_.clear();
  lastEvents_ = events.size();
  for (const Event& e : events) {
    SceneObject* a = world.find(e.a);
    SceneObject* b = world.find(e.b);
    if (!a || !b || !a->activeInHierarchy() || !b->activeInHierarchy()) continue;
    for (size_t i = 0; i < a->components().size(); ++i) {
      Component& c = *a->components()[i];
      if (e.trigger) c.onTriggerEnter(*b);
      else c.onContactBegin(*b);
      if (!world.find(e.b) || !b->activeInHierarchy()) break;
    }
    if (!world.find(e.a) || !world.find(e.b) || !b->activeInHierarchy()) continue;
    for (size_t i = 0; i < b->components().size(); ++i) {
      Component& c = *b->components()[i];
      if (e.trigger) c.onTriggerEnter(*a);
      else c.onContactBegin(*a);
      if (!world.find(e.a)) break;
    }
  }
}

void Physics2D::fixedStep(World& world, float dt) {
  sync();
  driveKinematic(dt);
  world_->Step(dt, 8, 3);
  writeBack();
  dispatch(world);
  // Handlers may have changed activity; the next step (or a body read) catches up.
}

}  // namespace of
