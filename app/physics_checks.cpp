#include "app/physics_checks.h"

#include "platform/core/physics/colliders.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/world.h"

namespace of {

namespace {

BodyType bodyTypeOf(const Collider2D& c) {
  const Rigidbody2D* rb = c.attachedBody();
  return rb ? rb->bodyType : BodyType::Static;  // a collider without a body is a static body of its own
}

}  // namespace

void checkPhysics(World& world, const BuildEntry& entry, SceneErrors& out) {
  const std::string file = world.buildList().pathOf(entry).string();  // as the loader names it
  std::vector<const Collider2D*> colliders;
  for (SceneObject* o : world.sceneOrder())  // inactive objects too: they may be activated later
    for (auto& c : o->components())
      if (auto* col = dynamic_cast<const Collider2D*>(c.get())) colliders.push_back(col);

  for (const Collider2D* c : colliders) {
    std::string why = c->problem();
    if (why.empty()) continue;
    std::string field = why.substr(0, why.find(':'));
    out.push_back({file, "", c->gameObject().path(), c->typeName(), field,
                   c->gameObject().path() + ": " + c->typeName() + "." + why, false});
  }

  // Box2D only reports contacts in which a dynamic body takes part. A trigger on a static or
  // kinematic body therefore fires only for dynamic bodies; with none in the scene, never.
  auto dynamicOtherThan = [&](const Collider2D& trigger) {
    const Rigidbody2D* own = trigger.attachedBody();
    for (const Collider2D* c : colliders) {
      const Rigidbody2D* rb = c->attachedBody();
      if (rb && rb != own && rb->bodyType == BodyType::Dynamic) return true;
    }
    return false;
  };
  for (const Collider2D* c : colliders) {
    if (!c->isTrigger || bodyTypeOf(*c) == BodyType::Dynamic || dynamicOtherThan(*c)) continue;
    out.push_back({file, "", c->gameObject().path(), c->typeName(), "isTrigger",
                   c->gameObject().path() + ": " + c->typeName() +
                       " is a trigger on a " + (bodyTypeOf(*c) == BodyType::Kinematic ? "kinematic" : "static") +
                       " body, and the scene has no dynamic body for it to meet; Box2D reports no contacts "
                       "between static and kinematic bodies, so it can never fire",
                   true});
  }
}

}  // namespace of
