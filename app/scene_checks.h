#pragma once
// Rules a scene must keep beyond loading cleanly (run by --check on each loaded scene).
#include "platform/core/build_list.h"
#include "platform/core/scene_errors.h"

namespace of {
class World;
void runSceneChecks(World& world, const BuildEntry& entry, SceneErrors& out);
}  // namespace of
