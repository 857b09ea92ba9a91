#pragma once
// The scene under a full-screen translucent overlay (a flash, a dimming panel fading), kept
// apart from the window while the overlay changes. A flash whose alpha changes every frame
// changes every pixel of the window, but none of the scene under it: the scene is drawn into
// the window where it changed (as on any frame), those boxes are saved here, and the window is
// then made from this picture and the overlay in one pass. So the scene under a flash costs
// what it costs without one, and the flash one blend of the screen.
#include <SDL.h>

#include <cstdint>

namespace of::sdl {

class SceneLayer {
 public:
  SceneLayer() = default;
  ~SceneLayer();
  SceneLayer(const SceneLayer&) = delete;
  SceneLayer& operator=(const SceneLayer&) = delete;

  // A picture of the window's size and format (made, or made again, as needed); false when the
  // window's format is not one the blend knows.
  bool fits(const SDL_Surface* window);
  // Copies a rectangle of the window into the picture, or of the picture into the window.
  void save(const SDL_Surface* window, const SDL_Rect& r);
  void restore(SDL_Surface* window, const SDL_Rect& r) const;
  // The window made from the picture inside `r`, with `overlay` blended over it (none: copied).
  void composite(SDL_Surface* window, const SDL_Rect& r, const SDL_Color* overlay) const;
  // save and composite of the same rectangle in one pass, a band of rows at a time while the
  // band is in the cache: the window's rows are read once (a scene drawn whole under a flash).
  void saveAndComposite(SDL_Surface* window, const SDL_Rect& r, const SDL_Color* overlay);
  // Frees the picture when it has not been used for a while (it is a screen's worth of memory).
  void endFrame(bool used);

 private:
  SDL_Surface* picture_ = nullptr;
  uint64_t idleFrames_ = 0;
};

}  // namespace of::sdl
