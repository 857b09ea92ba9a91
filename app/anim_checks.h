#pragma once
// Animation controllers are read the first time their animator ticks, so a faulty one would
// only show while playing; the checker reads every controller a scene names up front.
#include "platform/core/build_list.h"
#include "platform/core/scene_errors.h"

namespace of {
class World;
void checkAnimationControllers(World& world, const BuildEntry& entry, SceneErrors& out);
}  // namespace of
