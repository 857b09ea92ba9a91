#pragma once
// Scene rules of the menus and their buttons.
#include "platform/core/build_list.h"
#include "platform/core/scene_errors.h"

namespace of {
class World;

// The time scale outlives scene loads and only PauseGame.ResumeTheGame restores it. In a
// scene that can be paused, every button that leaves the scene must also resume, or the
// next scene (the menu with its timed carousel and galaxy entry) starts frozen.
void checkPauseResume(World& world, const BuildEntry& entry, SceneErrors& out);

// A galaxy picture's Speed is its period in hours; zero or less would turn it by an infinite
// or backward amount.
void checkGalaxyRotations(World& world, const BuildEntry& entry, SceneErrors& out);
}  // namespace of
