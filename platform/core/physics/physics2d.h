#pragma once
// Physics2D: the Box2D world of a scene and its place in the frame. Each fixed step:
//   1 apply queued changes (new bodies and colliders, activity, moved static bodies, field changes)
//   2 drive kinematic bodies by velocity towards the pose of their transforms
//   3 step Box2D
//   4 write dynamic poses back to their transforms
//   5 dispatch the contact-begin and trigger-enter events the step produced
// Components reach it through Rigidbody2D and the colliders; nothing else needs to call it.
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/physics/contact_events.h"
#include "platform/core/system.h"

class b2World;
class b2Body;

namespace of {

class Rigidbody2D;
class Collider2D;
class SceneObject;
class World;

class Physics2D : public System {
 public:
  static constexpr int velocityIterations = 8;
  static constexpr int positionIterations = 3;

  explicit Physics2D(World& world);
  ~Physics2D() override;

  void fixedStep(World& world, float dt) override;
  void afterPhysics(World& world) override;
  // A fresh Box2D world for each scene, so a level plays out the same however it was reached.
  void onSceneLoaded(World& world) override;

  // Earth-like gravity; bodies scale it by their gravityScale (0 by default: space).
  void setGravity(Vec2 g);
  b2World& box2d() { return *b2_; }
  // Applies queued changes now, so a body made or activated this frame can be pushed at once.
  void flush();
  bool hasQueuedChanges() const { return !queuedBodies_.empty() || !queuedColliders_.empty(); }

  // ---- for Rigidbody2D and the colliders
  void queue(Rigidbody2D& rb);
  void queue(Collider2D& c);
  void forget(Rigidbody2D& rb);
  void forget(Collider2D& c);
  // Code moved the object of a dynamic body: move the body there, keeping its velocity.
  void teleport(Rigidbody2D& rb);
  // The body whose pose is being written to its transform right now (its own colliders ignore that).
  const Rigidbody2D* writingBack() const { return writingBack_; }

 private:
  void build(Rigidbody2D& rb);
  void applyFields(Rigidbody2D& rb);
  void reconcile(Rigidbody2D& rb);
  void reconcile(Collider2D& c);
  void dropFixtures(Collider2D& c);
  void makeFixtures(Collider2D& c, Rigidbody2D* host);
  void requeueCollidersUnder(SceneObject& o);
  // Seconds a kinematic body has to reach its transform's pose: the rest of this frame's steps.
  float kinematicSpan(float dt) const;
  void driveKinematic(Rigidbody2D& rb, float span);
  // A world rotation's angle about z in radians, as poses have it (the last one remembered).
  float angleOf(const Quat& rotation);
  void writeBack(Rigidbody2D& rb);

  World& world_;
  std::unique_ptr<b2World> b2_;
  ContactEvents events_;
  std::vector<Rigidbody2D*> bodies_;  // every awake Rigidbody2D, in the order they were made
  // The kinematic and the dynamic ones of bodies_, in its order; they hold while typesListed_
  // does (since bodies_ or a body's type last changed).
  std::vector<Rigidbody2D*> kinematicBodies_;
  std::vector<Rigidbody2D*> dynamicBodies_;
  bool typesListed_ = false;
  // bodyFieldSetsSoFar() when every body's fields were last found applied (0: never).
  uint64_t fieldSetsSeen_ = ~uint64_t{0};
  std::vector<Rigidbody2D*> queuedBodies_;
  std::vector<Collider2D*> queuedColliders_;
  int stepsThisFrame_ = 0;
  const Rigidbody2D* writingBack_ = nullptr;
  bool flushing_ = false;
  Quat lastTurn_{};
  float lastTurnAngle_ = 0;
  bool lastTurnValid_ = false;
};

}  // namespace of
