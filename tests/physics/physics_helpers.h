#pragma once
// Test-only components and helpers for the physics tests: an orbit that turns its children,
// a contact counter, and a handler that acts on the world from inside event dispatch.
#include <string>

#include "platform/core/physics/colliders.h"
#include "platform/core/physics/physics2d.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/world.h"
#include "tests/support/test_world.h"

namespace of::test {

// Turns its object (and so its children) about z at `speed` degrees per second of scaled time.
class TestOrbit : public Component {
 public:
  float speed = 0;
  void update() override { gameObject().rotate({0, 0, speed * deltaTime()}); }
  BOOST_DESCRIBE_CLASS(TestOrbit, (Component), (speed), (), ())
};

// Counts the events its object receives and remembers the last other object.
class ContactCounter : public Component {
 public:
  int32_t contacts = 0;
  int32_t triggers = 0;
  std::string lastOther;
  void onContactBegin(SceneObject& other) override {
    ++contacts;
    lastOther = other.path();
  }
  void onTriggerEnter(SceneObject& other) override {
    ++triggers;
    lastOther = other.path();
  }
  BOOST_DESCRIBE_CLASS(ContactCounter, (Component), (contacts, triggers, lastOther), (), ())
};

// On its object's first contact or trigger, does `action` to itself or the other object:
// "deactivateOther", "destroyOther", "deactivateSelf", "destroySelf", "moveOther", "reload".
class DispatchAction : public Component {
 public:
  std::string action;
  int32_t seen = 0;
  void onContactBegin(SceneObject& other) override { act(other); }
  void onTriggerEnter(SceneObject& other) override { act(other); }
  BOOST_DESCRIBE_CLASS(DispatchAction, (Component), (action, seen), (), ())

 private:
  void act(SceneObject& other);
};

inline Vec2 xy(Vec3 v) { return {v.x, v.y}; }
inline float len(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

}  // namespace of::test
