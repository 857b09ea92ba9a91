#pragma once
// Scene rules of the campaign progress.
#include "platform/core/build_list.h"
#include "platform/core/scene_errors.h"

namespace of {
class World;
// A scene holding a component that writes progress keys every frame must also hold a
// SaveSystem on an object that is active when the scene loads, so the store is read before
// the first write even when the scene is the first of a run (--scene, a restart).
void checkProgressWriters(World& world, const BuildEntry& entry, SceneErrors& out);
}  // namespace of
