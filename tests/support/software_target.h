// A software renderer drawing into a surface of its own, so a test can draw a frame and read its
// pixels back without a window.
#pragma once

#include <SDL.h>

#include <cstring>

namespace of::test {

struct SoftwareTarget {
  // `format`: ARGB8888, or RGB888 as an X11 window's surface is.
  explicit SoftwareTarget(int w = 540, int h = 960, Uint32 format = SDL_PIXELFORMAT_ARGB8888)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format)),
        renderer(SDL_CreateSoftwareRenderer(surface)) {}
  ~SoftwareTarget() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  SDL_Surface* surface;
  SDL_Renderer* renderer;
};

// Whether two surfaces of the same format hold the same pixels.
inline bool samePixels(const SDL_Surface* a, const SDL_Surface* b) {
  if (a->w != b->w || a->h != b->h) return false;
  for (int y = 0; y < a->h; ++y)
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4) != 0)
      return false;
  return true;
}

// The light of a frame: every pixel's red, green and blue summed.
inline double light(const SDL_Surface* s) {
  double sum = 0;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x) {
      Uint8 r, g, b;
      SDL_GetRGB(row[x], s->format, &r, &g, &b);
      sum += r + g + b;
    }
  }
  return sum;
}

}  // namespace of::test
