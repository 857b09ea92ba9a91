#include "platform/core/physics/physics2d.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/core/physics/box2d_units.h"
#include "platform/core/physics/colliders.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/world.h"

namespace of {

namespace {

b2BodyType b2TypeOf(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_staticBody;
}

struct Pose {
  b2Vec2 position;
  float angle;  // radians
};

Pose poseOf(const SceneObject& o) {
  const SceneObject::WorldTransform& t = o.worldTransform();
  return {{t.position.x, t.position.y}, t.rotation.angleZ() * kRadPerDeg};
}

template <class T>
void eraseOne(std::vector<T*>& v, T* x) {
  v.erase(std::remove(v.begin(), v.end(), x), v.end());
}

// Box2D leaves a dynamic body without area massless, and then impulses do nothing: such a body
// weighs 1 kg (as it does before it has any collider) and does not turn.
void keepMass(b2Body* b) {
  if (b->GetType() != b2_dynamicBody || b->GetMass() > 0) return;
  b2MassData one{1.0f, b2Vec2_zero, 0.0f};
  b->SetMassData(&one);
}

// Every object from o up to (not including) top is active on its own: o's collider stays on top's body.
bool activeBelow(const SceneObject& o, const SceneObject& top) {
  for (const SceneObject* a = &o; a && a != &top; a = a->parent())
    if (!a->activeSelf()) return false;
  return true;
}

}  // namespace

Physics2D::Physics2D(World& world) : world_(world), b2_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
  b2_->SetContactListener(&events_);
}

Physics2D::~Physics2D() = default;

void Physics2D::onSceneLoaded(World&) {
  // Box2D's pools, proxy ids and contact order remember the previous scene; the same level
  // and input must give the same flight whether it was started directly or from the menu.
  // Bodies of the new scene are only queued at this point; survivors without bodies are fine.
  if (b2_->GetBodyCount() != 0) return;
  b2Vec2 gravity = b2_->GetGravity();
  b2_ = std::make_unique<b2World>(gravity);
  b2_->SetContactListener(&events_);
}

void Physics2D::setGravity(Vec2 g) { b2_->SetGravity(of::toB2(g)); }

// ---- the queue of changes -------------------------------------------------------------------

void Physics2D::queue(Rigidbody2D& rb) {
  if (rb.queued_) return;
  rb.queued_ = true;
  queuedBodies_.push_back(&rb);
}

void Physics2D::queue(Collider2D& c) {
  if (c.queued_) return;
  c.queued_ = true;
  queuedColliders_.push_back(&c);
}

void Physics2D::forget(Rigidbody2D& rb) {
  if (rb.queued_) eraseOne(queuedBodies_, &rb);
  rb.queued_ = false;
  eraseOne(bodies_, &rb);
  typesListed_ = false;
  if (!rb.body_) return;
  // The fixtures go with the body; their colliders look for a body again (if they outlive it).
  for (b2Fixture* f = rb.body_->GetFixtureList(); f; f = f->GetNext()) {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    c->fixtures_.clear();
    c->host_ = nullptr;
    c->refreshHearing();
    queue(*c);
  }
  b2_->DestroyBody(rb.body_);
  rb.body_ = nullptr;
}

void Physics2D::forget(Collider2D& c) {
  if (c.queued_) eraseOne(queuedColliders_, &c);
  c.queued_ = false;
  dropFixtures(c);
}

void Physics2D::flush() {
  if (flushing_) return;
  flushing_ = true;
  // Bodies first, so every collider finds its body built; building a body can queue colliders.
  while (!queuedBodies_.empty() || !queuedColliders_.empty()) {
    auto bodies = std::move(queuedBodies_);
    queuedBodies_.clear();
    for (Rigidbody2D* rb : bodies) {
      rb->queued_ = false;
      reconcile(*rb);
    }
    auto colliders = std::move(queuedColliders_);
    queuedColliders_.clear();
    for (Collider2D* c : colliders) {
      c->queued_ = false;
      reconcile(*c);
    }
  }
  flushing_ = false;
}

// ---- bodies ---------------------------------------------------------------------------------

void Physics2D::build(Rigidbody2D& rb) {
  SceneObject& o = rb.gameObject();
  Pose pose = poseOf(o);
  b2BodyDef def;
  def.type = b2TypeOf(rb.bodyType);
  def.position = pose.position;
  def.angle = pose.angle;
  def.enabled = o.activeInHierarchy();
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = b2_->CreateBody(&def);
  applyFields(rb);
  bodies_.push_back(&rb);
  typesListed_ = false;
  // Colliders below may have been static bodies of their own, or on an ancestor's body.
  requeueCollidersUnder(o);
}

void Physics2D::requeueCollidersUnder(SceneObject& o) {
  for (auto& c : o.components())
    if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->built_) queue(*col);
  for (SceneObject* ch : o.children()) requeueCollidersUnder(*ch);
}

void Physics2D::applyFields(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (rb.appliedType_ != rb.bodyType || b->GetType() != b2TypeOf(rb.bodyType)) {
    b->SetType(b2TypeOf(rb.bodyType));
    rb.appliedType_ = rb.bodyType;
    typesListed_ = false;
    rb.refreshHearing();
    keepMass(b);
  }
  if (rb.appliedGravity_ != rb.gravityScale || b->GetGravityScale() != rb.gravityScale) {
    b->SetGravityScale(rb.gravityScale);
    rb.appliedGravity_ = rb.gravityScale;
  }
  if (rb.appliedLinearDamping_ != rb.linearDamping || b->GetLinearDamping() != rb.linearDamping) {
    b->SetLinearDamping(rb.linearDamping);
    rb.appliedLinearDamping_ = rb.linearDamping;
  }
  if (rb.appliedAngularDamping_ != rb.angularDamping || b->GetAngularDamping() != rb.angularDamping) {
    b->SetAngularDamping(rb.angularDamping);
    rb.appliedAngularDamping_ = rb.angularDamping;
  }
  if (rb.appliedBullet_ != rb.bullet || b->IsBullet() != rb.bullet) {
    b->SetBullet(rb.bullet);
    rb.appliedBullet_ = rb.bullet;
  }
  if (rb.appliedFixedRotation_ != rb.fixedRotation || b->IsFixedRotation() != rb.fixedRotation) {
    b->SetFixedRotation(rb.fixedRotation);
    rb.appliedFixedRotation_ = rb.fixedRotation;
  }
}

void Physics2D::reconcile(Rigidbody2D& rb) {
  if (!rb.body_) {
    build(rb);
    return;
  }
  SceneObject& o = rb.gameObject();
  b2Body* b = rb.body_;
  bool active = o.activeInHierarchy();
  if (active && (!b->IsEnabled() || rb.restore_)) {
    // Back in play: the body is restored where its transform is now, keeping its velocity.
    Pose pose = poseOf(o);
    b->SetTransform(pose.position, pose.angle);
    b->SetEnabled(true);
    rb.restore_ = false;
  } else if (!active && b->IsEnabled()) {
    b->SetEnabled(false);
  } else if (rb.moved_ && active) {
    Pose pose = poseOf(o);
    b->SetTransform(pose.position, pose.angle);
  }
  rb.moved_ = false;
}

void Physics2D::teleport(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b->IsEnabled()) return;  // restored from the transform when it is active again
  Pose pose = poseOf(rb.gameObject());
  b->SetTransform(pose.position, rb.fixedRotation ? b->GetAngle() : pose.angle);
}

// ---- colliders ------------------------------------------------------------------------------

void Physics2D::dropFixtures(Collider2D& c) {
  if (c.ownBody_) {
    b2_->DestroyBody(c.ownBody_);
    c.ownBody_ = nullptr;
  } else if (c.host_ && c.host_->body_) {
    for (b2Fixture* f : c.fixtures_) c.host_->body_->DestroyFixture(f);
    keepMass(c.host_->body_);
  }
  c.fixtures_.clear();
  c.host_ = nullptr;
  c.refreshHearing();
}

void Physics2D::makeFixtures(Collider2D& c, Rigidbody2D* host) {
  SceneObject& o = c.gameObject();
  std::string why = c.problem();
  if (!why.empty()) {
    if (!c.reported_) {
      c.reported_ = true;
      world_.log().error(o.path() + ": " + c.typeName() + "." + why + "; the collider takes no part in physics");
    }
    return;
  }
  b2Body* body;
  SceneObject* bodyObject;
  if (host) {
    body = host->body_;
    bodyObject = &host->gameObject();
  } else {
    Pose pose = poseOf(o);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = pose.position;
    def.angle = pose.angle;
    def.enabled = o.activeInHierarchy();
    c.ownBody_ = b2_->CreateBody(&def);
    body = c.ownBody_;
    bodyObject = &o;
  }
  Vec3 bp = bodyObject->position();
  float angle = bodyObject->rotation().angleZ() * kRadPerDeg;
  Collider2D::Frame frame{&o, {bp.x, bp.y}, std::cos(angle), std::sin(angle)};
  b2FixtureDef def;
  def.friction = c.friction;
  def.restitution = c.restitution;
  def.density = c.density;
  def.isSensor = c.isTrigger;
  c.host_ = host;
  c.refreshHearing();
  c.createShapes(*body, def, frame);
  keepMass(body);
  c.placedAt_ = frame.toBody({0, 0});
  c.placedAngle_ = o.rotation().angleZ() - bodyObject->rotation().angleZ();
  c.placedScale_ = o.lossyScale();
}

void Physics2D::reconcile(Collider2D& c) {
  SceneObject& o = c.gameObject();
  Rigidbody2D* host = c.attachedBody();
  if (host && !host->body_) host = nullptr;  // a body not awake yet: it queues its colliders when built
  bool placed = c.host_ != nullptr || c.ownBody_ != nullptr;
  bool want = host ? activeBelow(o, host->gameObject()) : true;

  if (placed) {
    bool rebuild = c.host_ != host || !want;
    if (!rebuild && c.moved_) {
      // Still on the same body: redo the shapes only if they moved relative to it.
      const SceneObject& bodyObject = host ? host->gameObject() : o;
      Vec3 bp = bodyObject.position();
      float angle = bodyObject.rotation().angleZ() * kRadPerDeg;
      Collider2D::Frame frame{&o, {bp.x, bp.y}, std::cos(angle), std::sin(angle)};
      Vec2 at = frame.toBody({0, 0});
      float turn = o.rotation().angleZ() - bodyObject.rotation().angleZ();
      Vec3 s = o.lossyScale();
      constexpr float eps = 1e-5f;
      rebuild = std::fabs(s.x - c.placedScale_.x) > eps || std::fabs(s.y - c.placedScale_.y) > eps ||
                (host && (std::fabs(at.x - c.placedAt_.x) > eps || std::fabs(at.y - c.placedAt_.y) > eps ||
                          std::fabs(std::remainder(turn - c.placedAngle_, 360.0f)) > 1e-3f));
    }
    if (rebuild) dropFixtures(c);
  }
  if (want && !c.host_ && !c.ownBody_) makeFixtures(c, host);

  if (c.ownBody_) {
    // A static body of its own: placed where its transform is, in play while its object is active.
    b2Body* b = c.ownBody_;
    bool active = o.activeInHierarchy();
    if (active && (!b->IsEnabled() || c.moved_)) {
      Pose pose = poseOf(o);
      b->SetTransform(pose.position, pose.angle);
    }
    if (b->IsEnabled() != active) b->SetEnabled(active);
  }
  c.moved_ = false;
}

// ---- the step ---------------------------------------------------------------------------------

float Physics2D::kinematicSpan(float dt) const {
  // Aim to arrive at the transform's pose by the end of this frame's steps: a body carried by
  // a turning orbit moves (and pushes) with the orbit's real speed instead of jumping.
  const Time& t = world_.time();
  int remaining = std::min(static_cast<int>((t.accumulator + 1e-9) / t.fixedStep), t.maxStepsPerFrame - stepsThisFrame_);
  if (remaining < 1) remaining = 1;
  return dt * static_cast<float>(remaining);
}

float Physics2D::angleOf(const Quat& rotation) {
  // Targets on one orbit (made one after another, so driven one after another) turn with it
  // and most often share their world rotation to the bit: the angle is worked out once for them.
  if (!lastTurnValid_ || std::memcmp(&rotation, &lastTurn_, sizeof(Quat)) != 0) {
    lastTurn_ = rotation;
    lastTurnAngle_ = rotation.angleZ() * kRadPerDeg;
    lastTurnValid_ = true;
  }
  return lastTurnAngle_;
}

void Physics2D::driveKinematic(Rigidbody2D& rb, float span) {
  b2Body* b = rb.body_;
  const SceneObject::WorldTransform& world = rb.gameObject().worldTransform();
  b2Vec2 now = b->GetPosition();
  b2Vec2 v((world.position.x - now.x) / span, (world.position.y - now.y) / span);
  // A body that keeps its rotation needs no target angle.
  float w = rb.fixedRotation ? 0.0f : shortestTurn(b->GetAngle(), angleOf(world.rotation)) / span;
  b->SetLinearVelocity(v);
  b->SetAngularVelocity(w);
}

void Physics2D::writeBack(Rigidbody2D& rb) {
  b2Body* b = rb.body_;
  if (!b->IsAwake()) return;  // asleep: it has not moved
  SceneObject& o = rb.gameObject();
  b2Vec2 p = b->GetPosition();
  writingBack_ = &rb;
  o.setPosition({p.x, p.y, o.position().z});
  if (!rb.fixedRotation) o.setRotation(Quat::axisAngle(0, 0, 1, b->GetAngle() * kDegPerRad));
  writingBack_ = nullptr;
}

void Physics2D::fixedStep(World&, float dt) {
  flush();
  // Fields set since the last look are applied first. After a look every body holds its fields
  // (a body built since applied its own), and a field changes only by an assignment, which
  // counts: while none was made, no body has anything to apply. Applying one body's fields
  // touches no other body, so applying them all before driving any is the same as body by body.
  if (const uint64_t sets = bodyFieldSetsSoFar(); sets != fieldSetsSeen_) {
    for (Rigidbody2D* rb : bodies_)
      if (rb->fieldsChanged()) applyFields(*rb);
    fieldSetsSeen_ = sets;
  }
  // The kinematic and dynamic bodies, in the order of all of them (a body's type only changes in
  // applyFields, above, and neither the step nor writing poses back makes or drops a body).
  if (!typesListed_) {
    kinematicBodies_.clear();
    dynamicBodies_.clear();
    for (Rigidbody2D* rb : bodies_) {
      if (rb->bodyType == BodyType::Kinematic) kinematicBodies_.push_back(rb);
      if (rb->bodyType == BodyType::Dynamic) dynamicBodies_.push_back(rb);
    }
    typesListed_ = true;
  }
  const float span = kinematicSpan(dt);  // the same for every body of this step
  for (Rigidbody2D* rb : kinematicBodies_)
    if (rb->body_->IsEnabled()) driveKinematic(*rb, span);
  b2_->Step(dt, velocityIterations, positionIterations);
  ++stepsThisFrame_;
  for (Rigidbody2D* rb : dynamicBodies_)
    if (rb->body_->IsEnabled()) writeBack(*rb);
  events_.dispatch(world_);
}

void Physics2D::afterPhysics(World&) { stepsThisFrame_ = 0; }

}  // namespace of
