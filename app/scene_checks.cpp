#include "app/scene_checks.h"

#include "platform/core/world.h"

namespace of {

void runSceneChecks(World& world, const BuildEntry& entry, SceneErrors& out) {
  (void)world;
  (void)entry;
  (void)out;
}

}  // namespace of
