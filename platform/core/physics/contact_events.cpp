#include "platform/core/physics/contact_events.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/core/physics/collider2d.h"
#include "platform/core/world.h"

namespace of {

namespace {

const Collider2D& colliderOf(b2Fixture* f) { return *reinterpret_cast<const Collider2D*>(f->GetUserData().pointer); }

bool inPlay(const SceneObject* o) { return o && o->activeInHierarchy() && !o->destroyRequested(); }

// Calls the hook on every component of the object, as long as the object itself lives
// (a handler may even replace the scene). Components added by a handler wait for the next event.
template <class Hook>
void tell(World& world, ObjectId id, ObjectId otherId, Hook hook) {
  SceneObject* o = world.find(id);
  if (!o) return;
  size_t n = o->components().size();
  for (size_t k = 0; k < n; ++k) {
    o = world.find(id);
    SceneObject* other = world.find(otherId);
    if (!o || !other || k >= o->components().size()) return;
    hook(*o->components()[k], *other);
  }
}

}  // namespace

void ContactEvents::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  const Collider2D& a = colliderOf(fa);
  const Collider2D& b = colliderOf(fb);
  pending_.push_back({a.gameObject().id(), b.gameObject().id(), fa->IsSensor() || fb->IsSensor()});
}

void ContactEvents::dispatch(World& world) {
  if (pending_.empty()) return;
  dispatching_.swap(pending_);
  pending_.clear();
  for (const Event& e : dispatching_) {
    // Both objects must still be in play when the event's turn comes. Once it is delivered to
    // the first, the second gets it too: both took part in the contact, whichever Box2D named first.
    if (!inPlay(world.find(e.a)) || !inPlay(world.find(e.b))) continue;
    if (e.trigger) {
      tell(world, e.a, e.b, [](Component& c, SceneObject& other) { c.onTriggerEnter(other); });
      tell(world, e.b, e.a, [](Component& c, SceneObject& other) { c.onTriggerEnter(other); });
    } else {
      tell(world, e.a, e.b, [](Component& c, SceneObject& other) { c.onContactBegin(other); });
      tell(world, e.b, e.a, [](Component& c, SceneObject& other) { c.onContactBegin(other); });
    }
  }
  dispatching_.clear();
}

}  // namespace of
