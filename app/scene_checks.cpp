#include "app/scene_checks.h"

#include "app/menu_checks.h"
#include "platform/core/world.h"

namespace of {

void runSceneChecks(World& world, const BuildEntry& entry, SceneErrors& out) { checkPauseResume(world, entry, out); }

}  // namespace of
