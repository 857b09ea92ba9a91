#include "app/scene_checks.h"

#include "app/physics_checks.h"
#include "platform/core/world.h"

namespace of {

void runSceneChecks(World& world, const BuildEntry& entry, SceneErrors& out) {
  checkPhysics(world, entry, out);
}

}  // namespace of
