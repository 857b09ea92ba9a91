#include "platform/sdl/argb_in_place.h"

#include <cstring>

namespace of::sdl {

SDL_Surface* argbViewInPlace(SDL_Surface* rgba) {
  if (!rgba || rgba->format->format != SDL_PIXELFORMAT_RGBA32 || SDL_MUSTLOCK(rgba)) return nullptr;
  SDL_Surface* view =
      SDL_CreateRGBSurfaceWithFormatFrom(rgba->pixels, rgba->w, rgba->h, 32, rgba->pitch, SDL_PIXELFORMAT_ARGB8888);
  if (!view) return nullptr;
  for (int y = 0; y < rgba->h; ++y) {
    Uint8* p = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x, p += 4) {
      // RGBA32 is the bytes r, g, b, a in memory; ARGB8888 the word a << 24 | r << 16 | g << 8 | b.
      Uint32 word = (Uint32(p[3]) << 24) | (Uint32(p[0]) << 16) | (Uint32(p[1]) << 8) | p[2];
      std::memcpy(p, &word, 4);
    }
  }
  return view;
}

}  // namespace of::sdl
