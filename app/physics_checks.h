#pragma once
// Scene rules about physics: collider shapes Box2D can take, and triggers that can never fire.
#include "platform/core/build_list.h"
#include "platform/core/scene_errors.h"

namespace of {
class World;
void checkPhysics(World& world, const BuildEntry& entry, SceneErrors& out);
}  // namespace of
