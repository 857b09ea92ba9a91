#pragma once
// Pictures the game draws itself at start-up instead of shipping art: a starfield that
// tiles seamlessly (scrolling backgrounds) and a spiral galaxy. White on transparent, so a
// sprite's colour tints them.
#include <SDL.h>

#include <cstdint>
#include <memory>

namespace of::sdl {

// The caller owns the returned surfaces (SDL_FreeSurface). Same seed, same picture.
SDL_Surface* makeStarfield(int width, int height, uint32_t seed);
// starShare lays out only that share of the stars and dust grains (the first ones; the core is
// whole): a galaxy painted small to stand in for one `n` times larger is given 1/n, since each of
// its stars then covers n times n as many pixels on screen, so it shines as the large one does.
SDL_Surface* makeGalaxy(int size, uint32_t seed, float starShare = 1);

// The same galaxy as makeGalaxy, painted a band of 64 rows at a time, so a large one can be
// finished over several frames while a smaller one stands in.
class GalaxyPainter {
 public:
  GalaxyPainter(int size, uint32_t seed, float starShare = 1);  // lays out every splat; paints nothing yet
  ~GalaxyPainter();
  GalaxyPainter(const GalaxyPainter&) = delete;
  GalaxyPainter& operator=(const GalaxyPainter&) = delete;
  // Paints up to `bands` more bands; true once the picture is whole.
  bool paint(int bands);
  // The whole picture, once painted (the caller frees it); nullptr before.
  SDL_Surface* take();

 private:
  struct Plan;
  std::unique_ptr<Plan> plan_;
};

}  // namespace of::sdl
