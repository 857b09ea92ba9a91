// Round bodies growing through new sizes, painted a share a frame while a painted size stands
// in: the frames in between show a faithful stand-in, and once the bodies stop growing the
// frame settles on exactly the one a renderer painting every size at once draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/sdl/scene_renderer.h"
#include "tests/support/software_target.h"
#include "tests/support/test_world.h"

namespace {

using Target = of::test::SoftwareTarget;
using of::test::light;
using of::test::samePixels;

// A sun, a planet with its halo and an orbit ring, all large enough to be painted in steps.
const char* kScene = R"({"format": 1, "objects": [
  {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#050814"}}},
  {"name": "Sun", "components": {"SpriteRenderer": {"shape": "Sun", "size": [1.3, 1.3], "color": "#ffd36a", "glow": 1.2, "glowColor": "#ffb03a60"}}},
  {"name": "Planet", "position": [0, 3, 0], "components": {"SpriteRenderer": {"shape": "Planet", "size": [1.6, 1.6], "color": "#b48cff", "glow": 0.7, "glowColor": "#c8a0ff60"}}},
  {"name": "Ring", "components": {"SpriteRenderer": {"shape": "Ring", "size": [5, 5], "thickness": 0.035, "color": "#5ab0ff70"}}}]})";

TEST(RoundsInSteps, GrowingBodiesShowStandInsThenSettleOnThePaintedFrame) {
  Target stepped, atOnce;
  ASSERT_NE(stepped.renderer, nullptr) << SDL_GetError();
  ASSERT_NE(atOnce.renderer, nullptr) << SDL_GetError();
  of::test::TestWorld w;
  w.loadJson(kScene);
  of::sdl::SceneRenderer inSteps(stepped.renderer), whole(atOnce.renderer);
  inSteps.paintGalaxiesInSteps(true);
  const int growing = 16, resting = 40;
  int standInFrames = 0, settledAt = -1;
  for (int f = 0; f < growing + resting; ++f) {
    float k = 1 + 0.5f * static_cast<float>(std::min(f, growing)) / growing;
    for (const char* name : {"/Sun", "/Planet", "/Ring"}) w.obj(name).setLocalScale({k, k, 1});
    w.step();
    whole.draw(w.world(), 540, 960);
    inSteps.draw(w.world(), 540, 960);
    bool same = samePixels(stepped.surface, atOnce.surface);
    if (!same) {
      ++standInFrames;
      // A stand-in is the same body stretched from a nearby size: about the same light.
      EXPECT_NEAR(light(stepped.surface) / light(atOnce.surface), 1.0, 0.06) << "frame " << f;
    }
    if (f >= growing && same && settledAt < 0) settledAt = f;
    if (settledAt >= 0) {
      EXPECT_TRUE(same) << "frame " << f << ": once settled, it stays so";
    }
  }
  EXPECT_GT(standInFrames, growing / 2) << "while growing, new sizes are stood in for";
  EXPECT_GE(settledAt, growing);
  EXPECT_LT(settledAt, growing + resting - 5) << "the last sizes are painted within a few frames";
}

}  // namespace

namespace {

// Stand-ins drawn only where they changed are the same stand-ins drawn whole, pixel for pixel,
// while the bodies grow and then shrink through a new size every frame: a stand-in's texture is
// taken again by the next size (rewritten each time), and one left unused goes.
TEST(RoundsInSteps, StandInsDrawnWhereTheyChangedEqualThemDrawnWhole) {
  Target kept, fresh;
  ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
  of::test::TestWorld w;
  w.loadJson(kScene);
  of::sdl::SceneRenderer incremental(kept.renderer), whole(fresh.renderer);
  incremental.drawsIntoSurface(kept.surface);
  incremental.paintGalaxiesInSteps(true);
  whole.paintGalaxiesInSteps(true);
  int redrawnFrames = 0;
  for (int f = 0; f < 48; ++f) {
    // Up by an eighth in 12 frames, down to two thirds in the next 24, still for the rest.
    float k = f < 12 ? 1 + 0.125f * static_cast<float>(f) / 12
                     : std::max(0.66f, 1.125f - 0.465f * static_cast<float>(f - 12) / 24);
    for (const char* name : {"/Sun", "/Planet", "/Ring"}) w.obj(name).setLocalScale({k, k, 1});
    w.step();
    incremental.draw(w.world(), 540, 960);
    SDL_RenderPresent(kept.renderer);
    whole.redrawAll();
    whole.draw(w.world(), 540, 960);
    SDL_RenderPresent(fresh.renderer);
    ASSERT_TRUE(samePixels(kept.surface, fresh.surface)) << "frame " << f;
    redrawnFrames += f > 0 && incremental.redrawnShare() < 1 ? 1 : 0;
  }
  EXPECT_GT(redrawnFrames, 24) << "most frames draw only what changed";
}

}  // namespace
