// The game in a window: SDL video, the letterboxed renderer, pointer input, audio and the
// app lifecycle around a GameSession. Also the offscreen screenshot the headless runner uses.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/commands.h"
#include "app/game_session.h"
#include "platform/sdl/audio_player.h"
#include "platform/sdl/pointer_tracker.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/screenshot.h"

namespace of {
namespace {

int noDisplay(const char* why) {
  std::printf("orbitfling: no display can be opened (%s); run with --headless to play without a window\n", why);
  return 3;
}

std::filesystem::path prefPath() {
  char* p = SDL_GetPrefPath("OrbitFling", "orbitfling");
  if (!p) return defaultDataDir();
  std::filesystem::path out(p);
  SDL_free(p);
  return out;
}

}  // namespace

std::string writeScreenshot(World& world, const std::string& file) { return sdl::writeScreenshotPng(world, file); }

int runWindow(const CommandLine& cl, const std::string& root) {
  // The phone's back button arrives as SDLK_AC_BACK instead of closing the app.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay(SDL_GetError());
  const char* driver = SDL_GetCurrentVideoDriver();
  bool invisible = driver && (!std::strcmp(driver, "dummy") || !std::strcmp(driver, "offscreen"));
  if (invisible && cl.frames < 0) {
    SDL_Quit();
    return noDisplay((std::string("the video driver is \"") + driver + "\"").c_str());
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (cl.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  SDL_Window* window = SDL_CreateWindow("Orbit Fling", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, flags);
  if (!window) {
    std::string why = SDL_GetError();
    SDL_Quit();
    return noDisplay(why.c_str());
  }
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "orbitfling: cannot make a renderer: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  int rc = 0;
  {
    SessionOptions so;
    so.scenesRoot = root;
    so.seed = cl.seed;
    so.dataDir = cl.dataDir.empty() ? prefPath() : std::filesystem::path(cl.dataDir);
    GameSession session(so);
    for (auto& e : session.buildListErrors()) std::fprintf(stderr, "%s\n", e.text().c_str());
    SceneErrors errors = session.start(cl.scene);
    if (hasErrors(errors)) {
      rc = 1;
    } else {
      sdl::AudioPlayer audio;
      audio.open();
      sdl::SceneRenderer scene(renderer);
      sdl::PointerTracker pointer;
      Uint64 last = SDL_GetPerformanceCounter();
      const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
      bool running = true;
      for (int64_t f = 0; running && (cl.frames < 0 || f < cl.frames); ++f) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        pointer.setWindowSize(ww, wh);
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
          if (pointer.handle(e)) continue;
          switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING:
              running = false;
              break;
            case SDL_APP_WILLENTERBACKGROUND:
            case SDL_APP_DIDENTERBACKGROUND:
              session.flush();
              break;
            case SDL_WINDOWEVENT:
              if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
                session.flush();
              break;
            default:
              break;
          }
        }
        if (!running) break;
        Uint64 now = SDL_GetPerformanceCounter();
        float delta = static_cast<float>((now - last) / freq);  // the world clamps stalls
        last = now;
        session.frame(pointer.take(), delta);
        audio.update(session.world());
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        scene.draw(session.world(), ow, oh);
        SDL_RenderPresent(renderer);
        if (session.world().quitRequested()) running = false;
      }
      if (!cl.screenshot.empty()) {
        std::string err = writeScreenshot(session.world(), cl.screenshot);
        if (!err.empty()) {
          std::fprintf(stderr, "orbitfling: %s\n", err.c_str());
          rc = 2;
        }
      }
    }
    session.flush();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return rc;
}

}  // namespace of
