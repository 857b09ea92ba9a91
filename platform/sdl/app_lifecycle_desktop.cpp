#include "platform/sdl/app_lifecycle.h"

namespace of::sdl {

// Nothing happens outside the frame loop on the desktop: SDL's events arrive in the next frame.
void onLeavingOutsideFrames(std::function<void()>) {}

}  // namespace of::sdl
