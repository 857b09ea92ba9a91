#pragma once
// Turns SDL mouse and touch events into the game's pointer events on the 1080 x 1920
// virtual screen. The primary pointer is the mouse, or the first finger down while the
// mouse is up; other fingers are ignored until the primary one lifts. Touch events that
// SDL makes up from the mouse, and mouse events it makes up from touches, are skipped so
// one finger never counts twice. The back key (Escape, SDLK_AC_BACK) goes in the same list.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/input.h"
#include "platform/sdl/letterbox.h"

namespace of::sdl {

class PointerTracker {
 public:
  // The window's size in the units of its mouse events (points on high-DPI screens).
  void setWindowSize(int w, int h) {
    winW_ = w;
    winH_ = h;
  }
  // True when the event was a pointer event.
  bool handle(const SDL_Event& e);
  // This frame's events, in order; clears them.
  std::vector<PointerEvent> take();

 private:
  void add(PointerEvent::Kind k, float windowX, float windowY);
  int winW_ = 540, winH_ = 960;
  bool mouseDown_ = false;
  std::optional<SDL_FingerID> finger_;
  std::vector<PointerEvent> events_;
};

}  // namespace of::sdl
