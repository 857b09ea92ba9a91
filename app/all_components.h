#pragma once
#include "platform/core/registry.h"

namespace of {
// The registry of the whole game: runtime components and every module's classes.
const Registry& gameRegistry();
// Adds every class of the game to r (tests add their own helpers next to them).
void registerAll(Registry& r);
}  // namespace of
