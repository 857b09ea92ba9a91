#pragma once
// How one round body or rounded rectangle looks, pixel by pixel: the shading the CPU painter
// fills textures with. Free of SDL, so tools that describe pictures (the icon) can share it.
#include "platform/core/math.h"

namespace of::sdl {

enum class RoundKind { Disc, Planet, Sun, Halo, Ring };

struct RoundLook {
  RoundKind kind = RoundKind::Disc;
  float radius = 0;  // body radius in pixels (Halo: where the halo starts)
  float glow = 0;    // halo width in pixels beyond the body (0: none); Ring: the line's width
  Color color, glowColor;
};

// The colour of one round body at offset (dx, dy) pixels from its centre, straight alpha;
// shared by the painter and its tests.
Color shadeRound(const RoundLook& look, float dx, float dy);
// How far from the centre the look paints anything, in pixels.
float roundReach(const RoundLook& look);
// The colour of a w x h rounded rectangle (corner radius r) at pixel centre (px, py).
Color shadeRoundedRect(float w, float h, float radius, Color color, float px, float py);
// Straight-alpha "source over destination".
Color over(Color source, Color destination);

}  // namespace of::sdl
