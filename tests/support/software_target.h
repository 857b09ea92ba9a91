// A software renderer drawing into a surface of its own, so a test can draw a frame and read its
// pixels back without a window.
#pragma once

#include <SDL.h>

namespace of::test {

struct SoftwareTarget {
  explicit SoftwareTarget(int w = 540, int h = 960)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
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

}  // namespace of::test
