#pragma once
#include "platform/core/registry.h"

namespace of {
class World;
// The runtime's own components (camera, renderers, UI, bodies).
void registerCore(Registry& r);
// The runtime's systems (UI clicks, physics, animation), installed on every world.
void installCoreSystems(World& world);
}  // namespace of
