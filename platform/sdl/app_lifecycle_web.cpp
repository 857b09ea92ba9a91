#include <SDL.h>
#include <emscripten.h>

#include "platform/sdl/app_lifecycle.h"

namespace of::sdl {
namespace {

std::function<void()>& leavingHandler() {
  static std::function<void()> f;
  return f;
}

void pushKey(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
  e.key.keysym.sym = SDLK_AC_BACK;
  SDL_PushEvent(&e);
}

}  // namespace
}  // namespace of::sdl

// Called by the page's script (web/app.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void of_web_leaving() {
  if (auto& f = of::sdl::leavingHandler()) f();
}

// The back gesture: the same key the desktop's SDL sends for a phone's back button.
EMSCRIPTEN_KEEPALIVE void of_web_back() {
  of::sdl::pushKey(SDL_KEYDOWN);
  of::sdl::pushKey(SDL_KEYUP);
}
}

namespace of::sdl {

void onLeavingOutsideFrames(std::function<void()> leaving) {
  leavingHandler() = std::move(leaving);
  EM_ASM({
    if (Module.ofListenLifecycle) Module.ofListenLifecycle();
  });
}

}  // namespace of::sdl
