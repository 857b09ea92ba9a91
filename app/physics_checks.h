#pragma once
#include "platform/core/build_list.h"
#include "platform/core/scene_errors.h"

namespace of {
class World;
// Warns about triggers that can never fire: a static or kinematic trigger meets only
// dynamic bodies (Box2D pairs no two static or kinematic bodies), so a scene without any
// dynamic body leaves it silent.
void checkPhysics(World& world, const BuildEntry& entry, SceneErrors& out);
}  // namespace of
