#pragma once
// Round bodies, halos and rounded rectangles painted pixel by pixel on the CPU with exact
// coverage at the edges. Painted once into a texture and then copied 1:1 each frame, they
// cost a fraction of the same shapes rasterised as triangles by the software renderer.
#include <SDL.h>

#include "platform/sdl/round_look.h"

namespace of::sdl {

// A square ARGB8888 surface (the drawing format: no conversion before it is a texture) whose
// centre is the body's centre; caller frees it.
SDL_Surface* paintRound(const RoundLook& look);
// A w x h ARGB8888 surface with the rounded rectangle filling it.
SDL_Surface* paintRoundedRect(int w, int h, float radius, Color color);

}  // namespace of::sdl
