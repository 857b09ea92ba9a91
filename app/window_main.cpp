// The game in a window: SDL video, the letterboxed renderer, pointer input, audio and the
// app lifecycle around a GameSession. Also the offscreen screenshot the headless runner uses.
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/commands.h"
#include "app/game_session.h"
#include "platform/sdl/app_lifecycle.h"
#include "platform/sdl/audio_player.h"
#include "platform/sdl/frame_driver.h"
#include "platform/sdl/freed_memory.h"
#include "platform/sdl/pointer_tracker.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/screenshot.h"
#include "platform/sdl/store_sync.h"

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

// Everything one frame touches: the session, sound, drawing, pointer, the replay being played.
struct WindowGame {
  WindowGame(SDL_Window* w, SDL_Renderer* r, const CommandLine& cl, const SessionOptions& so, ScriptedInput replay)
      : window(w), renderer(r), frames(cl.frames), inputFile(cl.input), session(so), script(std::move(replay)), scene(r) {
    scene.paintGalaxiesInSteps(true);  // the first frame shows a smaller galaxy rather than waiting for the large one
  }

  // Loads the start scene; 0 when the frames can run.
  int start(const std::string& startScene) {
    for (auto& e : session.buildListErrors()) std::fprintf(stderr, "%s\n", e.text().c_str());
    if (hasErrors(session.start(startScene))) return 1;
    writesPersisted = session.storeFile() ? session.storeFile()->writes() : 0;
    last = SDL_GetPerformanceCounter();
    return 0;
  }

  // Each store write is carried on where the folder alone is not durable (the browser).
  void persistNewWrites() {
    if (session.storeFile() && session.storeFile()->writes() != writesPersisted) {
      writesPersisted = session.storeFile()->writes();
      sdl::persistStore();
    }
  }
  void save() {
    session.flush();
    persistNewWrites();
  }

  // One frame: events, the world, sound, drawing. False once the game should stop.
  bool frame() {
    if (frames >= 0 && f >= frames) return false;
    // The clips are synthesised once the first picture is on the screen (a browser shows it when
    // the frame returns), so the game shows at once; what the first frame asked to play still
    // plays (the player catches up on requests it has not seen).
    if (f == 1) audio.open();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    pointer.setWindowSize(ww, wh);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (pointer.handle(e)) continue;
      switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
          return false;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
          save();
          break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) save();
          // The display may have lost what the window showed: send all of it with the next frame.
          if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
              e.window.event == SDL_WINDOWEVENT_RESTORED)
            scene.presentWholeNext();
          break;
        default:
          break;
      }
    }
    Uint64 now = SDL_GetPerformanceCounter();
    float delta = static_cast<float>((now - last) / static_cast<double>(SDL_GetPerformanceFrequency()));
    last = now;  // the world clamps stalls
    std::vector<PointerEvent> events = pointer.take();
    if (!inputFile.empty()) {
      // A replay is played frame-exact: its events at their frames, 1/60 s per frame as headless.
      const auto& scripted = script.at(static_cast<int>(f));
      events.insert(events.end(), scripted.begin(), scripted.end());
      delta = 1.0f / 60.0f;
    }
    session.step(events, delta);
    audio.update(session.world());
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    scene.draw(session.world(), ow, oh);
    scene.present();
    // Saved once the frame is drawn: the writes of the first frame wait for none of its pixels.
    session.flushIfDue();
    persistNewWrites();
    sdl::reportFrame(f, session.world().activeSceneName());
    ++f;
    return !session.world().quitRequested();
  }

  SDL_Window* window;
  SDL_Renderer* renderer;
  int64_t frames;
  std::string inputFile;
  GameSession session;
  ScriptedInput script;
  sdl::AudioPlayer audio;
  sdl::SceneRenderer scene;
  sdl::PointerTracker pointer;
  uint64_t writesPersisted = 0;
  Uint64 last = 0;
  int64_t f = 0;
};

}  // namespace

std::string writeScreenshot(World& world, const std::string& file) { return sdl::writeScreenshotPng(world, file); }

int runWindow(const CommandLine& cl, const std::string& root) {
  sdl::returnLargeBlocksWhenFreed();
  ScriptedInput script;  // --input drives the real window too (demos, screenshots)
  if (std::string err = loadScriptedInput(cl, script); !err.empty()) {
    std::fprintf(stderr, "orbitfling: %s\n", err.c_str());
    return kExitBadInput;
  }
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
    so.startWritesAfterFirstFrame = true;  // each frame's writes follow its drawing
    // Shared with the frame callback: in the browser the frames run after this function's stack
    // is gone, and unwinding it runs its destructors (WebAssembly exceptions), so the callback the
    // frame driver keeps is what holds the game there.
    auto game = std::make_shared<WindowGame>(window, renderer, cl, so, std::move(script));
    rc = game->start(cl.scene);
    if (rc == 0) {
      WindowGame* g = game.get();
      sdl::onLeavingOutsideFrames([g] { g->save(); });
      sdl::runFrames([game] { return game->frame(); });
      sdl::onLeavingOutsideFrames(nullptr);
      rc = finishRun(game->session, cl, rc);  // saves, screenshot, --print-store, unsaved progress
      game->persistNewWrites();
    }
    game->session.flush();
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return rc;
}

}  // namespace of
