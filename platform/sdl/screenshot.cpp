/*
 * Draws one frame of a world in memory and, for a screenshot, saves it as PNG, getting the image
 * library first so that no frame is drawn when it cannot be had, and freeing the drawn surface
 * whether or not the save succeeds.
 */
#include "platform/sdl/screenshot.h"

#include "platform/sdl/image_library.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/scene_renderer.h"

namespace of::sdl {

SDL_Surface* renderOffscreen(World& world, int width, int height, std::string& error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("cannot make a frame surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    error = std::string("cannot start the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  {
    // The block ends the SceneRenderer's life before the renderer it was given is destroyed. The
    // surface outlives both, because the software renderer draws into it without owning it.
    SceneRenderer scene(r);
    scene.draw(world, width, height);
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
  return surface;
}

std::string writeScreenshotPng(World& world, const std::string& file) {
  std::string error;
  const ImageLibrary* image = imageLibrary(error);
  if (!image) return "cannot write " + file + ": " + error;
  SDL_Surface* s = renderOffscreen(world, static_cast<int>(kCanvasWidth), static_cast<int>(kCanvasHeight), error);
  if (!s) return error;
  if (image->savePng(s, file.c_str()) != 0) error = "cannot write " + file + ": " + IMG_GetError();
  SDL_FreeSurface(s);
  return error;
}

}  // namespace of::sdl
