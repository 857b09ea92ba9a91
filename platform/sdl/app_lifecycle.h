#pragma once
// How the app learns that it leaves the screen, and how the system's back gesture reaches it.
// The desktop hears both as SDL events (SDL_APP_WILLENTERBACKGROUND, focus lost, SDLK_AC_BACK)
// in the frame's own event loop. A browser tab that is hidden runs no more frames, so there the
// save must happen inside the page's visibilitychange/pagehide handler itself; and the back
// gesture (browser history) arrives as an SDLK_AC_BACK key press in the next frame.
#include <functional>

namespace of::sdl {

// Calls leaving() when the app goes to the background outside the frame loop. Replaces any
// earlier handler.
void onLeavingOutsideFrames(std::function<void()> leaving);

}  // namespace of::sdl
