#pragma once
// The scene under a full-screen translucent overlay (a flash, a dimming panel fading), kept
// apart from the window while the overlay changes. A flash whose alpha changes every frame
// changes every pixel of the window, but none of the scene under it. On the overlay's first
// frame the window holds the last frame's scene: its changes are drawn into the window and the
// window is saved here. From then on the scene's changes are drawn straight into this picture
// (the window's surface is pointed at the picture's pixels meanwhile, so SDL's own drawing lands
// there too), and the window is made from the picture and the overlay in one pass: nothing is
// put back into the window or saved from it box by box. So the scene under a flash costs what
// it costs without one, and the flash one blend of the screen.
#include <SDL.h>

#include <cstdint>
#include <utility>

namespace of::sdl {

class SceneLayer {
 public:
  SceneLayer() = default;
  ~SceneLayer();
  SceneLayer(const SceneLayer&) = delete;
  SceneLayer& operator=(const SceneLayer&) = delete;

  // A picture of the window's size, format and row pitch (made, or made again, as needed); false
  // when the window's format is not one the blend knows.
  bool fits(const SDL_Surface* window);
  // Until drawIntoWindow, whatever draws into the window's surface draws into the picture: the
  // two trade their pixels (the window's own are untouched meanwhile). What SDL has queued must
  // be drawn before each of the two, and nothing may present, resize or free the window between.
  void drawIntoPicture(SDL_Surface* window);
  void drawIntoWindow(SDL_Surface* window);
  // The window made from the picture inside `r`, with `overlay` blended over it (none: copied).
  void composite(SDL_Surface* window, const SDL_Rect& r, const SDL_Color* overlay) const;
  // The window's rectangle saved into the picture and composited in one pass, a band of rows at
  // a time while the band is in the cache: the window's rows are read once (the overlay's first
  // frame).
  void saveAndComposite(SDL_Surface* window, const SDL_Rect& r, const SDL_Color* overlay);
  // Frees the picture when it has not been used for a while (it is a screen's worth of memory).
  void endFrame(bool used);

 private:
  void freePicture();
  SDL_Surface* picture_ = nullptr;
  void* pixels_ = nullptr;  // the picture's pixels, ours (the surface only points at them)
  bool traded_ = false;
  uint64_t idleFrames_ = 0;
};

}  // namespace of::sdl
