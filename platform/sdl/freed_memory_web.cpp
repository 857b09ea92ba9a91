#include "platform/sdl/freed_memory.h"

namespace of::sdl {

// The browser's heap is one growing array: nothing to hand back.
void returnLargeBlocksWhenFreed() {}

}  // namespace of::sdl
