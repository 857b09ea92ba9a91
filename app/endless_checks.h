#pragma once
// Scene rules of the endless mode.
#include "platform/core/build_list.h"
#include "platform/core/scene_errors.h"

namespace of {
class World;
// The slots of an endless scene are played in the order of their PlanetID, 1 to 14: each
// number must be carried by exactly one slot, or the run waits for a slot that never comes
// (or two slots play as one).
void checkEndlessSlots(World& world, const BuildEntry& entry, SceneErrors& out);
}  // namespace of
