// The painted-picture cache under animation: a pulsing sun, a turning galaxy and a fading ring
// paint each of their few pictures once and are then drawn from the cache; a body growing
// without end stays within the cache's budget.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/paint_cache.h"
#include "platform/sdl/scene_renderer.h"
#include "tests/support/software_target.h"
#include "tests/support/test_world.h"

namespace {

using Target = of::test::SoftwareTarget;

// Draws small worlds through a SceneRenderer into a software target and reads the paint cache's
// hits, misses and bytes to tell fresh painting from reuse. The two scene tests change the
// objects, step the world and draw, in that order, on every frame. The last test needs no renderer
// and checks the rounding that lets nearby sizes share one picture.
const char* kScene = R"({"format": 1, "objects": [
  {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#050814"}}},
  {"name": "Galaxy", "components": {"SpriteRenderer": {"shape": "Galaxy", "size": [6, 6], "color": "#d8e4ff", "sortingOrder": -10}}},
  {"name": "Sun", "components": {"SpriteRenderer": {"shape": "Sun", "size": [1.3, 1.3], "color": "#ffd36a", "glow": 1.2, "glowColor": "#ffb03a60"}}},
  {"name": "Ring", "components": {"SpriteRenderer": {"shape": "Ring", "size": [5, 5], "thickness": 0.035, "color": "#5ab0ff70"}}}]})";

TEST(PaintCache, PulsesTurnsAndFadesPaintEachPictureOnce) {
  Target t;
  ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
  of::test::TestWorld w;
  w.loadJson(kScene);
  of::sdl::SceneRenderer draw(t.renderer);
  const int cycle = 120;  // the sun's pulse: two seconds
  uint64_t missesAfterFirstCycle = 0;
  for (int f = 0; f < 3 * cycle; ++f) {
    float phase = 6.2831853f * static_cast<float>(f % cycle) / cycle;
    // Runs from 1 at the start of a cycle to 1.06 at frame 60 and back; f % cycle makes the later
    // cycles repeat exactly the same values.
    float pulse = 1 + 0.06f * (0.5f - 0.5f * std::cos(phase));
    w.obj("/Sun").setLocalScale({pulse, pulse, 1});
    w.obj("/Galaxy").setLocalEulerAngles({0, static_cast<float>(f % cycle) * 360.0f / cycle, 0});
    w.obj("/Ring").setLocalScale({0.92f + 0.08f * pulse, 0.92f + 0.08f * pulse, 1});
    w.step();
    // Read before frame 120 is drawn, so it counts frames 0 to 119; read after the draw, a miss in
    // the first repeated frame would go unseen.
    if (f == cycle) missesAfterFirstCycle = draw.paintCache().misses();
    draw.draw(w.world(), 540, 960);
  }
  const auto& cache = draw.paintCache();
  EXPECT_EQ(cache.misses(), missesAfterFirstCycle) << "the second and third pulses paint nothing";
  EXPECT_LE(missesAfterFirstCycle, 12u) << "a pulse of 6% steps through a few sizes";
  double hitRate = static_cast<double>(cache.hits()) / static_cast<double>(cache.hits() + cache.misses());
  EXPECT_GE(hitRate, 0.99);
  EXPECT_LE(cache.bytes(), draw.paintCache().budget());
}

TEST(PaintCache, ABodyGrowingWithoutEndStaysWithinTheBudget) {
  Target t;
  of::test::TestWorld w;
  w.loadJson(kScene);
  of::sdl::SceneRenderer draw(t.renderer);
  size_t most = 0;
  for (int f = 0; f < 150; ++f) {
    float grow = 1 + f * 0.02f;  // an orbit ring from 300 to 1200 pixels across
    w.obj("/Ring").setLocalScale({grow, grow, 1});
    w.step();
    draw.draw(w.world(), 540, 960);
    most = std::max(most, draw.paintCache().bytes());
  }
  // Shows that new sizes kept coming, since the byte limits below would also hold for a cache with
  // little to store.
  EXPECT_GT(draw.paintCache().misses(), 100u) << "nearly every frame a new size";
  EXPECT_LT(draw.paintCache().bytes(), draw.paintCache().budget() + (8u << 20));
  EXPECT_LE(most, draw.paintCache().budget() + (8u << 20)) << "at most one frame's pictures over the budget";
}

TEST(PaintCache, RadiiStepByAFewPixels) {
  struct Case {
    // Rounding goes to the nearest step, not upward: 101 falls to 100 while 103 rises to 104.
    float pixels, want;
  } cases[] = {{0, 0}, {3.3f, 3.5f}, {20.4f, 20}, {47, 48}, {101, 100}, {103, 104}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(of::sdl::quantiseRadius(c.pixels), c.want) << c.pixels;
  EXPECT_EQ(of::sdl::galaxyPaintSize(384), 512);
  // Galaxy sizes round up instead, 770 to 1024, until the cap.
  EXPECT_EQ(of::sdl::galaxyPaintSize(770), 1024);
  EXPECT_EQ(of::sdl::galaxyPaintSize(1800), 1024) << "larger pictures stretch the largest";
}

}  // namespace
