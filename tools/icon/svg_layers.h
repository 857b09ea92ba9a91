#pragma once
// Picture layers as SVG: round bodies become circles filled with radial gradients sampled from
// the painter's own shading, rounded rectangles become rects, so the vector art matches the PNGs.
#include <string>
#include <vector>

#include "platform/sdl/picture_layers.h"

namespace of::icon {

// A complete SVG document with a viewBox of size x size (the layers' pixel units).
std::string layersToSvg(const std::vector<sdl::PictureLayer>& layers, int size);

}  // namespace of::icon
