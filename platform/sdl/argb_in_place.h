#pragma once
// A picture painted as RGBA bytes turned into the window's ARGB words where it lies, for a
// texture to be made from it. Converting into a copy holds a second picture as large beside the
// first (a 512 galaxy: 1 MB) while the driver makes its own third, and that moment is the
// window's peak of memory.
#include <SDL.h>

namespace of::sdl {

// Rewrites `rgba`'s pixels in ARGB order and returns a surface in that format over the same
// pixels (they stay `rgba`'s: free the view first, then `rgba`, which is no longer RGBA after
// this). Nothing is changed and nullptr is returned unless `rgba` is an unlocked RGBA32 surface.
SDL_Surface* argbViewInPlace(SDL_Surface* rgba);

}  // namespace of::sdl
