// The yardstick for the web build's first frame: the least an SDL app does before its first
// frame (SDL video, a window and renderer on the canvas, one clear and present per animation
// frame), built with the same compiler, SDL library and link settings as the game.
#include <SDL.h>
#include <emscripten.h>

static SDL_Renderer* renderer;

static void frame(void) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 5, 8, 20, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  EM_ASM({
    if (Module.firstFrameAt === undefined) Module.firstFrameAt = performance.now();
  });
}

int main(void) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("bare", 0, 0, 540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : NULL;
  if (!renderer) return 1;
  emscripten_set_main_loop(frame, 0, 1);
  return 0;
}
