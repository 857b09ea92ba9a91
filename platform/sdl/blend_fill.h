#pragma once
// One colour blended over a rectangle of a 32-bit surface, pixel for pixel what SDL's software
// renderer makes of a blended fill (the same rounding), at a fraction of its cost: two channels
// of a pixel at a time in one word. A flash over the whole 1080 x 1920 screen is about 2 ms
// instead of 8.
#include <SDL.h>

namespace of::sdl {

// False (nothing drawn) when the surface is not ARGB8888 or RGB888; the rectangle is clipped
// to the surface's clip rectangle.
bool blendFill(SDL_Surface* s, const SDL_Rect& area, SDL_Color c);

// The same blend with the pixels under it read from `under` (a surface of `out`'s format and
// size) and written to `out`: a picture of the scene and a flash over it made into the window
// in one pass. Clipped to `out`'s clip rectangle; false when the formats are not ARGB8888 or
// RGB888 or the two differ.
bool blendFillFrom(const SDL_Surface* under, SDL_Surface* out, const SDL_Rect& area, SDL_Color c);

}  // namespace of::sdl
