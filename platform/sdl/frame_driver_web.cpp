#include <emscripten.h>

#include "platform/sdl/frame_driver.h"

namespace of::sdl {
namespace {

std::function<bool()>& current() {
  static std::function<bool()> f;
  return f;
}

bool& stopped() {
  static bool s = false;
  return s;
}

// The time the frame body takes (the game's own work, not the browser's), for the page's status.
void runOne() {
  double start = emscripten_get_now();
  bool more = current()();
  double ms = emscripten_get_now() - start;
  EM_ASM(
      {
        var s = Module.ofStatus;
        s.frameMsTotal = (s.frameMsTotal || 0) + $0;
        s.frameMsCount = (s.frameMsCount || 0) + 1;
        if (s.firstFrameAt === undefined) {
          s.firstFrameAt = performance.now();
          if (Module.ofFirstFrameDrawn) Module.ofFirstFrameDrawn();
        }
      },
      ms);
  if (!more) stopped() = true;
}

void tick() {
  if (!stopped()) runOne();
  if (stopped()) emscripten_cancel_main_loop();
}

}  // namespace

// Frame on every requestAnimationFrame (fps 0). The first is drawn at once, not at the next
// animation frame: what is drawn now is on the page at the next refresh, a frame sooner.
// simulate_infinite_loop ends main by throwing through it; the stack is reused by the frames,
// so the frame owns only what it captured by value.
void runFrames(std::function<bool()> frame) {
  current() = std::move(frame);
  runOne();
  emscripten_set_main_loop(tick, 0, 1);
}

void reportFrame(int64_t frame, const std::string& scene) {
  EM_ASM(
      {
        var s = Module.ofStatus;
        s.frame = $0;
        s.scene = UTF8ToString($1);
      },
      static_cast<double>(frame), scene.c_str());
}

}  // namespace of::sdl
