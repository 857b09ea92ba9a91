#pragma once
// Contact-begin and trigger-enter events. Box2D reports contacts from inside its step, when
// no body may be changed; they are collected here and handed to the components of both
// objects after the step, when handlers may activate, deactivate, move or destroy anything.
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "platform/core/ref.h"

namespace of {

class World;

class ContactEvents : public b2ContactListener {
 public:
  struct Event {
    ObjectId a, b;  // the objects holding the two colliders
    bool trigger;   // either collider is a trigger: an overlap, not a collision
  };

  void BeginContact(b2Contact* contact) override;
  // Calls onContactBegin / onTriggerEnter on every component of both objects, event by event.
  // An event is dropped when either object is gone, being destroyed or inactive by the time
  // its turn comes (a handler of an earlier event may have done that).
  void dispatch(World& world);
  const std::vector<Event>& pending() const { return pending_; }
  void clear() { pending_.clear(); }

 private:
  std::vector<Event> pending_;
  std::vector<Event> dispatching_;
};

}  // namespace of
