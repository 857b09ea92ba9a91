#pragma once
// The 2D physics of a world, on Box2D. Before each fixed step it brings bodies in line with
// their objects (created when active, removed when not) and drives kinematic bodies by
// velocity towards their objects' current poses, so a body riding on a turning orbit moves
// continuously and a fast shot meets it where it really is. After each step dynamic bodies
// write their poses back, and the contacts collected during the step are dispatched.
#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "platform/core/ref.h"
#include "platform/core/system.h"

namespace of {

class Rigidbody2D;
class Collider2D;

class Physics2D : public System, private b2ContactListener {
 public:
  Physics2D();
  ~Physics2D() override;

  void fixedStep(World& world, float dt) override;
  void onSceneLoaded(World&) override { dirty_ = true; }

  b2World& box2d() { return *world_; }
  // Brings bodies and fixtures in line with object activity now (called lazily).
  void sync();
  void markDirty() { dirty_ = true; }
  bool writingBack() const { return writingBack_; }

  // Registration by the components themselves (creation and destruction hooks).
  void add(Rigidbody2D* rb);
  void remove(Rigidbody2D* rb);
  void add(Collider2D* c);
  void remove(Collider2D* c);
  void destroyBodyOf(Rigidbody2D* rb);

  // How many contact and trigger events the last step dispatched (tests, benchmarks).
  size_t lastEvents() const { return lastEvents_; }

 private:
  struct Event {
    ObjectId a, b;
    bool trigger;
  };
  void BeginContact(b2Contact* contact) override;
  void createBody(Rigidbody2D* rb);
  void attach(Collider2D* c);
  void detach(Collider2D* c);
  void driveKinematic(float dt);
  void writeBack();
  void dispatch(World& world);

  std::unique_ptr<b2World> world_;
  std::vector<Rigidbody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
  std::vector<Event> events_;
  bool dirty_ = true;
  bool writingBack_ = false;
  size_t lastEvents_ = 0;
};

}  // namespace of
