#pragma once
// Offscreen frames with the software renderer: the same pixels on every video driver, with
// or without a display (SDL_VIDEODRIVER=dummy), so screenshots and pixel tests agree.
#include <SDL.h>

#include <string>

namespace of {
class World;
}

namespace of::sdl {

// Draws the world into a new RGBA surface of the given size; the caller frees it. nullptr and
// error set when SDL cannot make the surface or renderer.
SDL_Surface* renderOffscreen(World& world, int width, int height, std::string& error);
// Renders the world at 1080 x 1920 and writes it as PNG. "" on success, else what went wrong.
std::string writeScreenshotPng(World& world, const std::string& file);

}  // namespace of::sdl
