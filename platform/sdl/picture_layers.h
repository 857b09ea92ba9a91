#pragma once
// A picture described as a stack of shapes the CPU painter knows (round bodies, rounded
// rectangles), painted back to front into one RGBA image. The description is free of SDL,
// so a tool can also turn the very same layers into vector art.
#include <string>
#include <variant>
#include <vector>

#include "platform/sdl/round_look.h"

namespace of::sdl {

struct RoundLayer {
  RoundLook look;
  Vec2 centre;  // pixels
};

struct BoxLayer {
  Vec2 centre;  // pixels
  float width = 0, height = 0, corner = 0;
  Color color;
};

using PictureLayer = std::variant<RoundLayer, BoxLayer>;

// The picture's straight-alpha colour at pixel centre (px, py).
Color shadeLayers(const std::vector<PictureLayer>& layers, float px, float py);
// Paints width x height pixels and writes them as PNG. "" on success, else what went wrong.
std::string writeLayersPng(const std::vector<PictureLayer>& layers, int width, int height, const std::string& file);

}  // namespace of::sdl
