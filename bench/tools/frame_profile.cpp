// Frame times of one scene in a real window: the game's frame (world, audio, drawing,
// present) for N frames, then the bare SDL floor: the very calls of the game's last frame
// (triangles, copies, fills) replayed for N frames in the same window, the renderer's own cost.
//
//   of_frame_profile --scenes DIR --scene Menu --frames 600 [--input replay.json] [--seed 14]
//                    [--size 1080x1920] [--screenshot FILE.png]
//
// Prints mean, p99 and max in milliseconds and the frames over 16.7 ms after the first second.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

#include "app/game_session.h"
#include "platform/core/scripted_input.h"
#include "platform/sdl/audio_player.h"
#include "platform/sdl/blend_triangles.h"
#include "platform/sdl/freed_memory.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/scene_renderer.h"

namespace {

// Pages the process touched for the first time (the kernel zeroes each one): a frame that makes
// large new pictures pays for them beyond what it computes.
long minorFaults() {
  // The count runs from the start of the process and covers all its threads, so one reading says
  // little; the frame loop subtracts the reading taken before a frame from one taken after it.
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

using Clock = std::chrono::steady_clock;
// About 16.67 ms. A frame counts as over only when it is strictly longer than this.
constexpr double kBudgetMs = 1000.0 / 60.0;
// main raises --frames to at least 61, so one frame or more is left to measure and the division by
// frames - kSettleFrames in the final report cannot meet zero.
constexpr int kSettleFrames = 60;  // the first second: textures and sounds are being made

struct Summary {
  double mean = 0, p99 = 0, max = 0;
  int over = 0;
};

// Works on a copy without the settling frames, so the caller's list keeps its order. With 600
// times, 540 remain; 540 * 0.99 is cut to 534, so p99 is the 535th smallest and five values lie
// above it. With 100 values or fewer left, p99 is the same as max.
Summary summarise(const std::vector<double>& ms) {
  Summary s;
  if (ms.empty()) return s;
  // The smaller of 60 and size - 1 keeps at least one value when the list is short. The empty list
  // has to return before this, because size() - 1 would wrap round to a huge number.
  std::vector<double> sorted(ms.begin() + std::min<size_t>(kSettleFrames, ms.size() - 1), ms.end());
  s.mean = std::accumulate(sorted.begin(), sorted.end(), 0.0) / static_cast<double>(sorted.size());
  for (double v : sorted) s.over += v > kBudgetMs;
  std::sort(sorted.begin(), sorted.end());
  s.p99 = sorted[std::min(sorted.size() - 1, static_cast<size_t>(sorted.size() * 0.99))];
  s.max = sorted.back();
  return s;
}

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// Also reports failures of SDL, of the replay file and of the scene, not just bad arguments. It
// returns the exit status, so main can end with its result directly.
int usage(const char* why) {
  std::fprintf(stderr, "of_frame_profile: %s\nusage: of_frame_profile --scenes DIR --scene NAME [--frames N] "
               "[--input FILE] [--seed S] [--size WxH] [--screenshot FILE.png]\n", why);
  return 2;
}

// Issues one recorded call through plain SDL. Each case sets the state it depends on, because a
// recorded call may follow a different one or be repeated on its own. The texture is only pointed
// to, so it must still exist when the call is replayed.
void replay(SDL_Renderer* renderer, const of::sdl::GeometryBatch::Call& c) {
  using Call = of::sdl::GeometryBatch::Call;
  switch (c.kind) {
    case Call::Kind::Geometry:
      // SDL takes the blend mode of untextured triangles from the renderer, but that of textured
      // ones from the texture, which this case leaves as it finds it.
      if (!c.texture) SDL_SetRenderDrawBlendMode(renderer, c.blend);
      SDL_RenderGeometry(renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()), c.indices.data(),
                         static_cast<int>(c.indices.size()));
      // The Geometry and Fill cases both end with the renderer blending, so the mode of one call
      // does not carry over into the next.
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      break;
    case Call::Kind::Copy:
      // Blend mode, colour and alpha are kept in the texture between calls. All of them are set
      // each time, since one texture may be copied with different tints in the same frame.
      SDL_SetTextureBlendMode(c.texture, c.blend);
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
      SDL_RenderCopy(renderer, c.texture, &c.src, &c.dst);
      break;
    case Call::Kind::Fill:
      SDL_SetRenderDrawBlendMode(renderer, c.blend);
      SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRect(renderer, &c.dst);
      SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
      break;
  }
}

void printDrawingCosts(const of::sdl::DrawList::Costs& c) {
  using Costs = of::sdl::DrawList::Costs;
  // The order must follow the numeric values of the call kinds, because a kind is cast to an index
  // into this table below, and it must match the first index of ms and replays.
  static const char* kinds[] = {"triangles", "copies", "fills"};
  std::fprintf(stderr, "  %s, %d boxes (%.2f ms to find), layer %.2f ms;", c.whole ? "drawn whole" : "drawn in boxes",
               c.boxes, c.boxesMs, c.layerMs);
  if (c.layered) std::fprintf(stderr, " over the scene layer;");
  for (int k = 0; k < 3; ++k)
    std::fprintf(stderr, " %s ours %.2f ms (%d), SDL %.2f ms (%d);", kinds[k], c.ms[k][Costs::Ours],
                 c.replays[k][Costs::Ours], c.ms[k][Costs::Sdl], c.replays[k][Costs::Sdl]);
  std::fprintf(stderr, "\n");
  for (const Costs::Call& d : c.dearest)
    std::fprintf(stderr, "    call %zu %s%s at %d,%d %dx%d colour %d,%d,%d,%d: %.2f ms in %d\n", d.index,
                 kinds[static_cast<int>(d.kind)], d.textured ? " (textured)" : "", d.bounds.x, d.bounds.y, d.bounds.w,
                 d.bounds.h, d.color.r, d.color.g, d.color.b, d.color.a, d.ms, d.replays);
}

}  // namespace

// Plays and times the game's frames while recording the calls of the last one, optionally times
// single calls, then replays the recorded calls as the bare floor and prints both summaries on one
// line. Results go to stdout; diagnostics and errors go to stderr.
int main(int argc, char** argv) {
  std::string scenes, scene = "Menu", input, screenshot;
  int frames = 600, width = 1080, height = 1920;
  uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Every option takes a value, so a lone last argument is refused here before its name is even
    // looked at.
    if (i + 1 >= argc) return usage(("a value is missing after " + a).c_str());
    std::string v = argv[++i];
    // Text that is not a number makes --frames 0, which is then raised to 61. --size needs both
    // numbers: 1080x1920 is accepted, while 1080 alone falls through to the unknown option
    // message.
    if (a == "--scenes") scenes = v;
    else if (a == "--scene") scene = v;
    else if (a == "--input") input = v;
    else if (a == "--frames") frames = std::max(kSettleFrames + 1, std::atoi(v.c_str()));
    else if (a == "--screenshot") screenshot = v;
    else if (a == "--seed") seed = std::strtoull(v.c_str(), nullptr, 10);
    else if (a == "--size" && std::sscanf(v.c_str(), "%dx%d", &width, &height) == 2) continue;
    else return usage(("unknown option " + a).c_str());
  }
  if (scenes.empty()) return usage("--scenes is required");
  of::ScriptedInput script;
  if (!input.empty()) {
    std::string err = of::ScriptedInput::load(input, script);
    if (!err.empty()) return usage(err.c_str());
  }
  of::sdl::returnLargeBlocksWhenFreed();  // as the game's window does
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return usage(SDL_GetError());
  // Opened as the game opens its window, then resized to the phone's resolution.
  SDL_Window* window = SDL_CreateWindow("Orbit Fling frame profile", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        540, 960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return usage(SDL_GetError());
  SDL_SetWindowSize(window, width, height);
  // Vertical sync is asked for here, so with this renderer the time of a present can include
  // waiting for the display, in the game's frames and the bare ones alike. The software fallback
  // does not ask for it.
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return usage(SDL_GetError());
  // Handles the events of opening and resizing the window before the output size is read.
  for (SDL_Event e; SDL_PollEvent(&e);) {
  }
  int ow = 0, oh = 0;
  // Drawing and the screenshot use this size in pixels, not the one asked for: the desktop may
  // limit the window, and on a high-DPI display pixels differ from window units.
  SDL_GetRendererOutputSize(renderer, &ow, &oh);
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);

  using Call = of::sdl::GeometryBatch::Call;
  std::vector<double> ours, bare;
  std::vector<Call> calls, timedCalls;
  const char* callTimes = std::getenv("OF_PROFILE_CALL_TIMES");
  // With 600 frames, 2 to 598 name a frame; anything else gives -2 and means the last frame. The
  // value is -2 and not -1 because the loop also tests for callTimesFrame + 1, and neither -2 nor
  // -1 can match a frame number.
  const int callTimesFrame =
      callTimes && std::atoi(callTimes) > 1 && std::atoi(callTimes) < frames - 1 ? std::atoi(callTimes) : -2;
  {
    of::SessionOptions so;
    so.scenesRoot = scenes;
    so.seed = seed;
    so.echoLog = false;
    of::GameSession session(so);
    if (of::hasErrors(session.start(scene))) return usage(("the scene " + scene + " did not load").c_str());
    of::sdl::AudioPlayer audio;
    audio.open();
    of::sdl::SceneRenderer draw(renderer);
    draw.paintGalaxiesInSteps(true);  // as the game's window does
    const char* listSlow = std::getenv("OF_PROFILE_LIST_SLOW");
    // A value of 20 lists frames over 20 ms; 0 or plain text falls back to the budget.
    const double slowMs = listSlow && std::atof(listSlow) > 0 ? std::atof(listSlow) : kBudgetMs;
    // OF_PROFILE_DRAWING=1 splits each slow frame's drawing by kind of call and lists its dearest
    // calls (each call SDL draws is then flushed on its own, which costs a little).
    const bool splitDrawing = listSlow && std::getenv("OF_PROFILE_DRAWING");
    // The split needs both variables, as it is printed only for listed slow frames.
    // OF_PROFILE_DRAWING counts as set whatever its value, even 0.
    draw.measureDrawing(splitDrawing);
    uint64_t settledHits = 0, settledMisses = 0;
    double redrawn = 0;
    for (int f = 0; f < frames; ++f) {
      if (f == kSettleFrames) {
        // The cache counters keep running from the start, so their values at frame 60 are kept
        // here and subtracted after the loop.
        settledHits = draw.paintCache().hits();
        settledMisses = draw.paintCache().misses();
      }
      for (SDL_Event e; SDL_PollEvent(&e);) {
      }
      // OF_PROFILE_CALL_TIMES=FRAME times that frame's calls (any other value: the last frame's).
      if (f == callTimesFrame) draw.recordInto(&timedCalls);
      else if (f == callTimesFrame + 1) draw.recordInto(nullptr);
      // Must come after the two tests above. If frame 598 of 600 is the one timed, frame 599 first
      // turns that recording off and then turns this one on.
      if (f == frames - 1) draw.recordInto(&calls);
      const long faultsBefore = minorFaults();
      auto t0 = Clock::now();
      // The step is a fixed 1/60 s however long the last frame took, so a slow machine does not
      // change how much game time a frame covers.
      session.frame(script.at(f), 1.0f / 60);
      audio.update(session.world());
      double gameMs = msSince(t0);
      draw.draw(session.world(), ow, oh);
      // Both readings start at t0, so the game's part is subtracted: 3 ms after the audio and 9 ms
      // after drawing mean 6 ms of drawing. What remains of the whole frame's time is the present.
      double drawMs = msSince(t0) - gameMs;
      draw.present();
      ours.push_back(msSince(t0));
      if (f >= kSettleFrames) redrawn += draw.redrawnShare();
      if (f == frames - 1 && !screenshot.empty()) {  // the window's pixels, as the player sees them (not timed)
        std::string noImage;
        const of::sdl::ImageLibrary* image = of::sdl::imageLibrary(noImage);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, ow, oh, 32, SDL_PIXELFORMAT_RGBA32);
        // The tests stop at the first failure, so a null library or surface is not used. The
        // message takes its reason from noImage when the library is missing, and from SDL
        // otherwise.
        if (!image || !shot ||
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0 ||
            image->savePng(shot, screenshot.c_str()) != 0)
          std::fprintf(stderr, "of_frame_profile: cannot write %s: %s\n", screenshot.c_str(),
                       image ? SDL_GetError() : noImage.c_str());
        SDL_FreeSurface(shot);
      }
      // OF_PROFILE_LIST_SLOW=MS lists the frames over MS (any other value: over the budget).
      if (listSlow && ours.back() > slowMs)
        std::fprintf(stderr, "slow frame %d: %.1f ms (game %.1f, drawing %.1f, present %.1f), %llu paints so far, %d labels rendered, %.0f%% redrawn, %ld page faults\n",
                     f, ours.back(), gameMs, drawMs, ours.back() - gameMs - drawMs,
                     static_cast<unsigned long long>(draw.paintCache().misses()), draw.stats().labelsRendered, 100 * draw.redrawnShare(),
                     minorFaults() - faultsBefore);
      if (listSlow && ours.back() > slowMs)
        for (const auto& p : draw.paintCache().paintedLastFrame())
          std::fprintf(stderr, "  painted %s (%dx%d): %.1f ms, texture %.1f ms\n", p.key.c_str(), p.w, p.h, p.paintMs,
                       p.textureMs);
      if (splitDrawing && ours.back() > slowMs) {
        std::fprintf(stderr, "  drawing: list made in %.2f ms, issued in %.2f, after it %.2f\n", draw.stats().listMs,
                     draw.stats().issueMs, draw.stats().afterMs);
        printDrawingCosts(draw.drawingCosts());
      }
    }
    // Detaches calls from the renderer before it is read and replayed below.
    draw.recordInto(nullptr);
    double hits = static_cast<double>(draw.paintCache().hits() - settledHits);
    double misses = static_cast<double>(draw.paintCache().misses() - settledMisses);
    size_t triangles = 0, copies = 0;
    for (const Call& c : calls) {
      triangles += c.indices.size() / 3;
      copies += c.kind == Call::Kind::Copy;
    }
    if (std::getenv("OF_PROFILE_LIST_COPIES"))
      for (const Call& c : calls)
        if (c.kind == Call::Kind::Copy)
          std::fprintf(stderr, "copy %p src %dx%d dst %dx%d mod %d,%d,%d,%d\n", static_cast<void*>(c.texture), c.src.w,
                       c.src.h, c.dst.w, c.dst.h, c.color.r, c.color.g, c.color.b, c.color.a);
    // OF_PROFILE_CALL_TIMES: what each of the last frame's (or the frame named) calls costs alone
    // through SDL (50 repeats), dearest first.
    if (callTimes) {
      std::vector<std::pair<double, std::string>> costs;
      // Stays null with an accelerated renderer, and the comparison with blendTriangles is then
      // skipped.
      SDL_Surface* windowSurface = info.flags & SDL_RENDERER_SOFTWARE ? SDL_GetWindowSurface(window) : nullptr;
      for (const Call& c : callTimesFrame >= 0 ? timedCalls : calls) {
        auto t0 = Clock::now();
        for (int k = 0; k < 50; ++k) replay(renderer, c);
        // Milliseconds for 50 repeats become microseconds for one: 2.5 ms gives 50 us.
        double us = msSince(t0) * 1000 / 50;
        // Translucent untextured triangles: beside SDL's cost, what the window's own path costs.
        char oursText[40] = "";
        if (!c.texture && c.blend == SDL_BLENDMODE_BLEND && windowSurface) {
          auto t1 = Clock::now();
          // A refusal ends the repeats and leaves the text empty, since an average over 50 would
          // then be wrong.
          bool drawn = true;
          for (int k = 0; k < 50 && drawn; ++k)
            drawn = of::sdl::blendTriangles(renderer, windowSurface, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                            c.indices.data(), static_cast<int>(c.indices.size()));
          if (drawn) std::snprintf(oursText, sizeof oursText, " (blended here: %.0f us)", msSince(t1) * 1000 / 50);
        }
        SDL_BlendMode mode = c.blend;
        // For a textured call the mode SDL uses is the texture's current one, so that is printed
        // in place of the recorded one.
        if (c.texture) SDL_GetTextureBlendMode(c.texture, &mode);
        // Stays at 255 for a call without vertices.
        int lowest = 255;
        for (const SDL_Vertex& v : c.vertices) lowest = std::min<int>(lowest, v.color.a);
        char line[240];
        std::snprintf(line, sizeof line, "%s %p %zu tris (vertex alpha from %d) src %dx%d dst %d,%d %dx%d blend %d alpha %d%s",
                      c.kind == Call::Kind::Geometry ? "geometry" : c.kind == Call::Kind::Copy ? "copy" : "fill",
                      static_cast<void*>(c.texture), c.indices.size() / 3, lowest, c.src.w, c.src.h, c.dst.x, c.dst.y, c.dst.w,
                      c.dst.h, static_cast<int>(mode), c.color.a, oursText);
        costs.push_back({us, line});
      }
      // Sorting through reverse iterators puts the largest time first.
      std::sort(costs.rbegin(), costs.rend());
      double total = 0;
      for (auto& [us, line] : costs) total += us;
      if (callTimesFrame >= 0) std::fprintf(stderr, "calls of frame %d: %.0f us in all\n", callTimesFrame, total);
      else std::fprintf(stderr, "calls of the last frame: %.0f us in all\n", total);
      // Only the 25 dearest calls are listed, but the total above covers all of them.
      for (size_t i = 0; i < std::min<size_t>(costs.size(), 25); ++i)
        std::fprintf(stderr, "%8.0f us  %s\n", costs[i].first, costs[i].second.c_str());
    }
    // The bare floor: the last frame's calls straight into SDL (the textures are still alive).
    for (int f = 0; f < frames; ++f) {
      for (SDL_Event e; SDL_PollEvent(&e);) {
      }
      auto t0 = Clock::now();
      // Each bare frame repeats the last frame's picture, so the floor stands for that one frame,
      // while the game's figures cover all that happened after the first second.
      for (const Call& c : calls) replay(renderer, c);
      SDL_RenderPresent(renderer);
      bare.push_back(msSince(t0));
    }
    // The bare run drops its first 60 frames too, so both summaries rest on the same number of
    // frames.
    Summary o = summarise(ours), b = summarise(bare);
    // 5940 hits and 60 misses after settling print as 99.0%; with no lookups at all the rate is
    // given as 100%. The cache size is the one at the end of the run.
    std::printf("%-8s %dx%d %-9s | ours: mean %6.2f p99 %6.2f max %7.2f over %3d | bare SDL (%zu triangles, %zu copies): "
                "mean %6.2f p99 %6.2f max %6.2f over %3d | ms, %d frames, budget 16.7 after 1 s | paint cache after 1 s: "
                "%.1f%% hits, %.0f paints, %.1f MB | screen redrawn %.0f%%\n",
                scene.c_str(), ow, oh, info.name, o.mean, o.p99, o.max, o.over, triangles, copies, b.mean, b.p99, b.max,
                b.over, frames, hits + misses > 0 ? 100.0 * hits / (hits + misses) : 100.0, misses,
                static_cast<double>(draw.paintCache().bytes()) / (1 << 20), 100.0 * redrawn / (frames - kSettleFrames));
  }
  // The scene renderer was built on this renderer and has already ended with the block above. Keep
  // that order: renderer, then window, then SDL itself.
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
