// A large galaxy painted a band a frame: the bands make the very picture painted at once, and a
// window's renderer settles on exactly the frame a renderer painting everything at once draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/sdl/procedural_textures.h"
#include "platform/sdl/scene_renderer.h"
#include "tests/support/software_target.h"
#include "tests/support/test_world.h"

namespace {

using Target = of::test::SoftwareTarget;
using of::test::light;
using of::test::samePixels;

TEST(GalaxyInSteps, BandByBandIsThePicturePaintedAtOnce) {
  for (int size : {128, 512}) {
    SDL_Surface* whole = of::sdl::makeGalaxy(size, 11);
    ASSERT_NE(whole, nullptr);
    of::sdl::GalaxyPainter painter(size, 11);
    int calls = 0;
    while (!painter.paint(1)) {
      EXPECT_EQ(painter.take(), nullptr) << "nothing is handed over half painted";
      ++calls;
    }
    EXPECT_EQ(calls, size / 64 - 1) << "one band of 64 rows a call";
    SDL_Surface* banded = painter.take();
    ASSERT_NE(banded, nullptr);
    EXPECT_TRUE(samePixels(whole, banded)) << size;
    SDL_FreeSurface(whole);
    SDL_FreeSurface(banded);
  }
}

// The menu's galaxy is a few hundred pixels across in a 540 x 960 window: painted at 512.
const char* kScene = R"({"format": 1, "objects": [
  {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#050814"}}},
  {"name": "Galaxy", "components": {"SpriteRenderer": {"shape": "Galaxy", "size": [6, 6], "color": "#d8e4ff"}}}]})";

TEST(GalaxyInSteps, TheFirstFrameShowsAStandInAndLaterFramesTheSettledPicture) {
  Target stepped, atOnce;
  ASSERT_NE(stepped.renderer, nullptr) << SDL_GetError();
  ASSERT_NE(atOnce.renderer, nullptr) << SDL_GetError();
  of::test::TestWorld w;
  w.loadJson(kScene);
  w.step();
  of::sdl::SceneRenderer inSteps(stepped.renderer), whole(atOnce.renderer);
  inSteps.paintGalaxiesInSteps(true);
  whole.draw(w.world(), 540, 960);
  inSteps.draw(w.world(), 540, 960);
  EXPECT_FALSE(samePixels(stepped.surface, atOnce.surface)) << "the first frame draws the smaller galaxy";
  // Not black: the stand-in lights the middle of the picture as the galaxy does.
  Uint32 centre = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(stepped.surface->pixels) +
                                                   480 * stepped.surface->pitch + 270 * 4);
  Uint8 r, g, b;
  SDL_GetRGB(centre, stepped.surface->format, &r, &g, &b);
  EXPECT_GT(r + g + b, 300) << "the galaxy's core";
  // A faithful preview: a smaller galaxy's stars cover more of the screen each, so with all of
  // them the frame is about a third brighter than the settled one.
  EXPECT_NEAR(light(stepped.surface) / light(atOnce.surface), 1.0, 0.05) << "the frame's light";
  int settledAt = -1;
  for (int f = 2; f <= 20 && settledAt < 0; ++f) {
    inSteps.draw(w.world(), 540, 960);
    if (samePixels(stepped.surface, atOnce.surface)) settledAt = f;
  }
  // Laid out on the second frame, its eight bands painted on the next eight.
  EXPECT_EQ(settledAt, 10);
  inSteps.draw(w.world(), 540, 960);
  EXPECT_TRUE(samePixels(stepped.surface, atOnce.surface)) << "and stays settled";
}

}  // namespace
