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
