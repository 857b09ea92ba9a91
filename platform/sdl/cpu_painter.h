#pragma once
// Round bodies, halos and rounded rectangles painted pixel by pixel on the CPU with exact
// coverage at the edges. Painted once into a texture and then copied 1:1 each frame, they
// cost a fraction of the same shapes rasterised as triangles by the software renderer.
#include <SDL.h>

#include "platform/core/math.h"

namespace of::sdl {

enum class RoundKind { Disc, Planet, Sun, Halo, Ring };

struct RoundLook {
  RoundKind kind = RoundKind::Disc;
  float radius = 0;  // body radius in pixels (Halo: where the halo starts)
  float glow = 0;    // halo width in pixels beyond the body (0: none); Ring: the line's width
  Color color, glowColor;
};

// A square RGBA surface whose centre is the body's centre; caller frees it.
SDL_Surface* paintRound(const RoundLook& look);
// A w x h RGBA surface with the rounded rectangle filling it.
SDL_Surface* paintRoundedRect(int w, int h, float radius, Color color);
// The colours of one round body at distance d (pixels) and offset (dx, dy) from its centre,
// straight alpha; shared by the painter and its tests.
Color shadeRound(const RoundLook& look, float dx, float dy);

}  // namespace of::sdl
