/*
 * Evaluates a stack of shapes at each pixel centre and saves the result as a PNG. Each layer's own
 * shader gives a colour, which is composited over what the earlier layers left, starting from
 * fully transparent.
 */
#include "platform/sdl/picture_layers.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/image_library.h"

namespace of::sdl {
namespace {

Color shadeLayer(const RoundLayer& l, float px, float py) {
  float dx = px - l.centre.x, dy = py - l.centre.y, reach = roundReach(l.look);
  // Outside the square set by the look's reach the layer is transparent, and shadeRound is not
  // called.
  if (std::fabs(dx) > reach || std::fabs(dy) > reach) return {0, 0, 0, 0};
  return shadeRound(l.look, dx, dy);
}

Color shadeLayer(const BoxLayer& l, float px, float py) {
  // Shifts the point so it is measured from the box's top left corner rather than its centre.
  return shadeRoundedRect(l.width, l.height, l.corner, l.color, px - (l.centre.x - l.width * 0.5f),
                          py - (l.centre.y - l.height * 0.5f));
}

// Clamping keeps the cast within a byte, and adding 0.5 rounds to nearest: 0.5 gives 128.
uint8_t channel(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

Color shadeLayers(const std::vector<PictureLayer>& layers, float px, float py) {
  Color out{0, 0, 0, 0};
  for (const PictureLayer& layer : layers)
    out = over(std::visit([&](const auto& l) { return shadeLayer(l, px, py); }, layer), out);
  return out;
}

std::string writeLayersPng(const std::vector<PictureLayer>& layers, int width, int height, const std::string& file) {
  if (width <= 0 || height <= 0) return "a picture needs a positive size";
  std::string error;
  // Fetched before the surface is made, so this early return has nothing to free.
  const ImageLibrary* image = imageLibrary(error);
  if (!image) return "cannot write " + file + ": " + error;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return std::string("cannot make a picture surface: ") + SDL_GetError();
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      Color c = shadeLayers(layers, x + 0.5f, y + 0.5f);
      auto* p = static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
      // Fully clear pixels carry no colour, so the file does not depend on what lies unseen.
      bool clear = channel(c.a) == 0;
      p[0] = clear ? 0 : channel(c.r);
      p[1] = clear ? 0 : channel(c.g);
      p[2] = clear ? 0 : channel(c.b);
      p[3] = channel(c.a);
    }
  // error is still empty here, so it becomes the success result unless saving fails; the surface
  // is freed either way.
  if (image->savePng(s, file.c_str()) != 0) error = "cannot write " + file + ": " + IMG_GetError();
  SDL_FreeSurface(s);
  return error;
}

}  // namespace of::sdl
