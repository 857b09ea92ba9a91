/*
 * Collects triggers without a dynamic body of their own while walking the scene, and warns about
 * them only if no dynamic body turned up anywhere.
 */
#include "app/physics_checks.h"

#include "platform/core/physics/colliders.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/world.h"

namespace of {

void checkPhysics(World& world, const BuildEntry& entry, SceneErrors& out) {
  bool anyDynamic = false;
  // Held back until the walk ends, since a dynamic body on the very last object clears them all.
  std::vector<const Collider2D*> quietTriggers;
  for (SceneObject* o : world.sceneOrder())
    for (auto& c : o->components()) {
      if (auto* rb = dynamic_cast<Rigidbody2D*>(c.get()); rb && rb->bodyType == BodyType::Dynamic) anyDynamic = true;
      if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->isTrigger) {
        Rigidbody2D* rb = col->attachedBody();
        // A collider with no attached body counts as static.
        if (!rb || rb->bodyType != BodyType::Dynamic) quietTriggers.push_back(col);
      }
    }
  if (anyDynamic) return;
  for (const Collider2D* col : quietTriggers)
    out.push_back({world.buildList().pathOf(entry).string(), "", col->gameObject().path(), col->typeName(), "isTrigger",
                   "trigger on " + col->gameObject().path() +
                       " is static or kinematic and the scene has no dynamic body: it can never fire",
                   true});
}

}  // namespace of
