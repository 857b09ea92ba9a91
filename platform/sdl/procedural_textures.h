#pragma once
// Pictures the game draws itself at start-up instead of shipping art: a starfield that
// tiles seamlessly (scrolling backgrounds) and a spiral galaxy. White on transparent, so a
// sprite's colour tints them.
#include <SDL.h>

#include <cstdint>

namespace of::sdl {

// The caller owns the returned surfaces (SDL_FreeSurface). Same seed, same picture.
SDL_Surface* makeStarfield(int width, int height, uint32_t seed);
SDL_Surface* makeGalaxy(int size, uint32_t seed);

}  // namespace of::sdl
