#include "app/scene_checks.h"

#include "app/progress_checks.h"
#include "platform/core/world.h"

namespace of {

void runSceneChecks(World& world, const BuildEntry& entry, SceneErrors& out) {
  checkProgressWriters(world, entry, out);
}

}  // namespace of
