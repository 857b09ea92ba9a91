#pragma once
// Scene rules of the fields and buttons that load another scene.
#include "platform/core/build_list.h"
#include "platform/core/scene_errors.h"

namespace of {
class World;
// Every scene a component can load must be in the build list: RestartButton.Level,
// StarSystem.Level and GoToGalaxy.BuildLevel name a scene index, NextLevel loads the scene
// after this one (a warning: the last built level has no next scene yet) and RestartLevel2
// the scene named "Level2". At run time a missing scene
// is only logged and the current scene stays, which leaves a menu stuck with its buttons
// already hidden.
void checkSceneIndices(World& world, const BuildEntry& entry, SceneErrors& out);
}  // namespace of
