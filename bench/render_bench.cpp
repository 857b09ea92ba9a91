// BM_RenderLevel: one 1080 x 1920 frame of a level-like scene through the software renderer
// (starfield background, sun, 25 glowing bodies on rings, 2 lines, 10 UI elements with 4
// labels). BM_RenderLevel_BareSdl replays the very SDL calls that frame made (fills, 1:1
// copies of cached textures, triangles): the software renderer's own cost, against which
// the scene walk, sorting, mesh building and cache lookups are measured.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <string>

#include "app/game_session.h"
#include "platform/sdl/scene_renderer.h"

namespace {

// Assembles the scene from three pieces of JSON: the fixed world objects, the generated bodies,
// and the lines with the canvas. The first two end each object with a comma, so the last piece
// must follow them and must end without one.
std::string levelScene() {
  std::string objs =
      R"({"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#050814"}}},
         {"name": "Stars", "components": {"SpriteRenderer": {"shape": "Starfield", "size": [9, 16], "sortingOrder": -10, "textureOffset": [0.2, 0.1]}}},
         {"name": "Sun", "components": {"SpriteRenderer": {"shape": "Sun", "size": [1.6, 1.6], "color": "#ffb830", "glowColor": "#ffa020a0"}}},
         {"name": "Orbit1", "components": {"SpriteRenderer": {"shape": "Ring", "size": [4, 4], "color": "#ffffff40"}}},
         {"name": "Orbit2", "components": {"SpriteRenderer": {"shape": "Ring", "size": [6, 6], "color": "#ffffff40"}}},
         {"name": "Orbit3", "components": {"SpriteRenderer": {"shape": "Ring", "size": [8, 8], "color": "#ffffff40"}}},)";
  for (int i = 0; i < 25; ++i) {
    // The radius cycles through 2, 3 and 4, which puts the bodies on the rings of size 4, 6 and 8
    // above. Body 1, for example, is 3 units from the centre at 0.9 radians.
    float a = i * 0.9f, r = 2.0f + (i % 3);
    // Picks i = 4, 9, 14, 19 and 24, so 5 of the 25 bodies are spiky and 20 are planets.
    const char* shape = i % 5 == 4 ? "Spiky" : "Planet";
    objs += R"({"name": "Body)" + std::to_string(i) + R"(", "position": [)" + std::to_string(r * std::cos(a)) + ", " +
            std::to_string(r * std::sin(a)) + R"(], "components": {"SpriteRenderer": {"shape": ")" + shape +
            R"(", "size": [0.7, 0.7], "color": "#40c0ff", "glow": 0.5, "glowColor": "#40c0ff80"}}},)";
  }
  objs += R"({"name": "Aim", "components": {"LineRenderer": {"positions": [[0, -6, 0], [1.5, -3.5, 0]]}}},
             {"name": "Guide", "components": {"LineRenderer": {"width": 0.04, "positions": [[-4, -7, 0], [4, -7, 0]]}}},
             {"name": "Canvas", "children": [
               {"name": "Title", "position": [540, 150], "components": {"RectTransform": {"size": [1000, 140]}, "Text": {"text": "MW3", "fontSize": 96, "bold": true}}},
               {"name": "Clock", "position": [540, 290], "components": {"RectTransform": {"size": [700, 40]}, "Slider": {"maxValue": 30}}},
               {"name": "Time", "position": [540, 350], "components": {"RectTransform": {"size": [400, 60]}, "Text": {"text": "12.5", "fontSize": 44}}},
               {"name": "Pause", "position": [980, 110], "components": {"RectTransform": {"size": [110, 110]}, "Image": {"shape": "Pause"}}},
               {"name": "Star1", "position": [100, 110], "components": {"RectTransform": {"size": [80, 80]}, "Image": {"shape": "Star", "color": "#ffd040"}}},
               {"name": "Star2", "position": [190, 110], "components": {"RectTransform": {"size": [80, 80]}, "Image": {"shape": "Star", "color": "#ffd040"}}},
               {"name": "Panel", "position": [540, 1750], "components": {"RectTransform": {"size": [1000, 260]}, "Image": {"shape": "RoundedRect", "color": "#10204080"}}},
               {"name": "Next", "position": [540, 1750], "components": {"RectTransform": {"size": [520, 140]}, "Image": {"shape": "RoundedRect", "color": "#2050c0", "cornerRadius": 40}},
                "children": [{"name": "Label", "components": {"RectTransform": {"size": [520, 140]}, "Text": {"text": "NEXT LEVEL", "fontSize": 60}}}]},
               {"name": "Hint", "position": [540, 1550], "components": {"RectTransform": {"size": [900, 80]}, "Text": {"text": "Drag and release to fling", "fontSize": 48}}}
             ]})";
  return R"({"format": 1, "objects": [)" + objs + "]}";
}

// Owns a surface and the renderer that draws into it. The member order matters, since the
// renderer's initialiser uses the surface.
struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    // The renderer goes first because it still refers to the surface.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

of::GameSession& level() {
  // Made on first use and kept until the process ends, so both benchmarks draw the very same
  // world. The one frame run here lets the components start up; after that nothing in these
  // benchmarks advances the world.
  static of::GameSession* session = [] {
    of::SessionOptions so;
    so.echoLog = false;
    auto* s = new of::GameSession(so);
    s->world().loadSceneFromJson(levelScene(), "render_bench");
    s->frame({}, 1.0f / 60);
    return s;
  }();
  return *session;
}

void BM_RenderLevel(benchmark::State& state) {
  Target t;
  of::sdl::SceneRenderer scene(t.renderer);
  scene.draw(level().world(), 1080, 1920);  // textures and labels are made once, at start-up
  for (auto _ : state) {
    // The world stands still here: without this the software renderer would draw nothing again.
    scene.redrawAll();
    scene.draw(level().world(), 1080, 1920);
    // SDL may hold draw calls back until the present, so it belongs inside the timed loop;
    // otherwise part of the drawing could go unmeasured. The bare loop presents for the same
    // reason.
    SDL_RenderPresent(t.renderer);
  }
  // Read after the loop, so gathering the counters costs the timing nothing.
  const auto& s = scene.stats();
  state.counters["sprites"] = s.sprites;
  state.counters["lines"] = s.lines;
  state.counters["ui"] = s.uiElements;
  state.counters["labels"] = s.labels;
  state.counters["drawCalls"] = s.drawCalls;
}
BENCHMARK(BM_RenderLevel)->Unit(benchmark::kMillisecond);

void BM_RenderLevel_BareSdl(benchmark::State& state) {
  Target t;
  // Stays in scope for the whole replay, because the recorded calls refer to textures by pointer
  // and those belong with this scene's drawing on the same renderer.
  of::sdl::SceneRenderer scene(t.renderer);
  using Call = of::sdl::GeometryBatch::Call;
  std::vector<Call> calls;
  // Drawn once before recording starts, so that textures and labels are already made when the
  // second draw is captured.
  scene.draw(level().world(), 1080, 1920);
  scene.recordInto(&calls);
  scene.draw(level().world(), 1080, 1920);
  // Ends the recording before the replay, which walks the same vector and needs it unchanged.
  scene.recordInto(nullptr);
  size_t triangles = 0, copies = 0;
  for (auto& c : calls) {
    // Three indices make one triangle. These sums are taken before the loop, as the list is the
    // same on every pass.
    triangles += c.indices.size() / 3;
    copies += c.kind == Call::Kind::Copy;
  }
  for (auto _ : state) {
    // Replayed in recorded order, since later calls paint over earlier ones.
    for (auto& c : calls) {
      switch (c.kind) {
        case Call::Kind::Geometry:
          SDL_RenderGeometry(t.renderer, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                             c.indices.data(), static_cast<int>(c.indices.size()));
          break;
        case Call::Kind::Copy:
          SDL_RenderCopy(t.renderer, c.texture, &c.src, &c.dst);
          break;
        case Call::Kind::Fill:
          // Blend mode and colour are state of the renderer and not arguments of the fill, so they
          // are set before each one; otherwise a fill would take over those of the fill before it.
          SDL_SetRenderDrawBlendMode(t.renderer, c.blend);
          SDL_SetRenderDrawColor(t.renderer, c.color.r, c.color.g, c.color.b, c.color.a);
          SDL_RenderFillRect(t.renderer, &c.dst);
          break;
      }
    }
    SDL_RenderPresent(t.renderer);
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["copies"] = static_cast<double>(copies);
}
BENCHMARK(BM_RenderLevel_BareSdl)->Unit(benchmark::kMillisecond);

}  // namespace
