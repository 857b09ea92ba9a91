#pragma once
// The game's icon as geometry: a sun, an orbit with a target planet riding it, and the player's
// planet flung towards it, on a rounded patch of night sky. One description serves every PNG
// size and the SVG, so the art has a single source.
#include <vector>

#include "platform/sdl/picture_layers.h"

namespace of::icon {

// The icon's layers, back to front, for a square canvas of `size` pixels.
std::vector<sdl::PictureLayer> iconLayers(float size);

}  // namespace of::icon
