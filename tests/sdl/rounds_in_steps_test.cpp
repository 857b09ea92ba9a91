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

#include <string>
#include <vector>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/paint_cache.h"
#include "platform/sdl/rounds_in_steps.h"

namespace {

using of::sdl::RoundKind;
using of::sdl::RoundLook;
using of::sdl::RoundsInSteps;

// The stand-in's square, read back from its texture.
std::vector<Uint32> standInPixels(const RoundsInSteps::StandIn& s) {
  void* pixels = nullptr;
  int pitch = 0;
  std::vector<Uint32> out;
  if (SDL_LockTexture(s.texture, nullptr, &pixels, &pitch) != 0) return out;
  for (int y = 0; y < s.size; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch);
    out.insert(out.end(), row, row + s.size);
  }
  SDL_UnlockTexture(s.texture);
  return out;
}

std::string keyOf(const RoundLook& look) { return "look/" + std::to_string(look.radius); }

// A stand-in written into the texture another size of the body left (the body passing a new size
// each frame) is the stand-in written into a new texture, pixel for pixel: nothing of the size
// before shows through, neither round it nor in a ring's hollow.
TEST(RoundsInSteps, AStandInOverTheLastSizesTextureEqualsOneInANewTexture) {
  struct Case {
    const char* what;
    RoundLook first;
    float then;  // the next size, by radius
  };
  const of::Color gold{1, 0.83f, 0.42f, 1}, haze{1, 0.69f, 0.23f, 0.38f}, blue{0.35f, 0.69f, 1, 0.44f};
  const Case cases[] = {
      {"a sun swelling", {RoundKind::Sun, 180, 90, gold, haze}, 1.06f},
      {"a sun shrinking", {RoundKind::Sun, 180, 90, gold, haze}, 0.8f},
      {"a ring shrinking, its last band in the new hollow", {RoundKind::Ring, 400, 24, blue, blue}, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Target target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    RoundLook next = c.first;
    next.radius *= c.then;
    // A body shown at the first size for two frames (the first only paints its half), then
    // `idle` frames going by.
    auto showFirst = [&](RoundsInSteps& body, RoundsInSteps::StandIn& shown, int idle) {
      if (!body.standIn("body", keyOf(c.first), c.first, shown)) return false;
      body.endFrame();
      if (!body.standIn("body", keyOf(c.first), c.first, shown)) return false;
      for (int f = 0; f < idle; ++f) body.endFrame();
      return true;
    };
    // One body shows the next size in the frame after.
    of::sdl::PaintCache passingCache(target.renderer);
    of::sdl::DrawList passingList(target.renderer);
    RoundsInSteps passing(target.renderer, passingCache, passingList);
    RoundsInSteps::StandIn first, taken;
    ASSERT_TRUE(showFirst(passing, first, 1));
    ASSERT_TRUE(passing.standIn("body", keyOf(next), next, taken));
    EXPECT_EQ(taken.texture, first.texture) << "the next size takes over the texture the first left";
    EXPECT_TRUE(taken.rewritten);
    // The other shows the first size, then none for two frames (its scratch let go), then the
    // next: painted as far, but resampled into a new texture.
    of::sdl::PaintCache freshCache(target.renderer);
    of::sdl::DrawList freshList(target.renderer);
    RoundsInSteps fresh(target.renderer, freshCache, freshList);
    RoundsInSteps::StandIn before, anew;
    ASSERT_TRUE(showFirst(fresh, before, 3));
    ASSERT_TRUE(fresh.standIn("body", keyOf(next), next, anew));
    ASSERT_EQ(taken.size, anew.size);
    EXPECT_NE(taken.size, first.size);
    const std::vector<Uint32> takenPixels = standInPixels(taken), freshPixels = standInPixels(anew);
    ASSERT_EQ(takenPixels.size(), static_cast<size_t>(anew.size) * static_cast<size_t>(anew.size));
    EXPECT_TRUE(takenPixels == freshPixels);
    EXPECT_TRUE(std::any_of(freshPixels.begin(), freshPixels.end(), [](Uint32 p) { return p >> 24 != 0; }));
    EXPECT_TRUE(std::equal(taken.parts->begin(), taken.parts->end(), anew.parts->begin(), anew.parts->end(),
                           [](const SDL_Rect& a, const SDL_Rect& b) {
                             return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
                           }))
        << "the same visible cells";
  }
}

}  // namespace

#include <cmath>

namespace {

// Paints `look` through `steps` to the end, frame by frame, as a body resting at that size.
void paintWhole(RoundsInSteps& steps, const RoundLook& look) {
  RoundsInSteps::StandIn ignored;
  for (int f = 0; f < 400 && steps.standIn("body", keyOf(look), look, ignored); ++f) steps.endFrame();
  steps.endFrame();
}

// What a stand-in is: each of its pixels the painted picture's pixel under it, both squares
// centred on the body (clear past the picture's edge). Clear pixels count as one, whatever
// colour they carry: they draw nothing.
std::vector<Uint32> nearestPixels(const void* pixels, int pitch, int side, float scale, int size) {
  std::vector<Uint32> out;
  auto under = [&](int i) { return static_cast<int>(std::floor(side * 0.5f + (i + 0.5f - size * 0.5f) / scale)); };
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int sx = under(x), sy = under(y);
      const bool inside = sx >= 0 && sx < side && sy >= 0 && sy < side;
      const Uint32 p = inside ? reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + sy * pitch)[sx] : 0u;
      out.push_back(p >> 24 ? p : 0u);
    }
  return out;
}

std::vector<Uint32> nearestPixels(SDL_Texture* picture, int side, float scale, int size) {
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(picture, nullptr, &pixels, &pitch) != 0) return {};
  std::vector<Uint32> out = nearestPixels(pixels, pitch, side, scale, size);
  SDL_UnlockTexture(picture);
  return out;
}

std::vector<Uint32> visibleOnly(std::vector<Uint32> pixels) {
  for (Uint32& p : pixels) p = p >> 24 ? p : 0u;
  return pixels;
}

// A stand-in resampled from a painted size is that picture's nearest pixels, whether the body is
// a little larger or smaller than the size painted (its pixels copied a run of neighbours at a
// time) or twice it (looked up one by one), for a body filling its square and for a thin ring.
TEST(RoundsInSteps, AStandInIsThePaintedPicturesNearestPixels) {
  struct Case {
    const char* what;
    RoundLook painted;
    float asked;  // the body's size, by radius, against the one painted
  };
  const of::Color gold{1, 0.83f, 0.42f, 1}, haze{1, 0.69f, 0.23f, 0.38f}, blue{0.35f, 0.69f, 1, 0.44f};
  const Case cases[] = {
      {"a sun a little larger", {RoundKind::Sun, 160, 80, gold, haze}, 1.045f},
      {"a sun a little smaller", {RoundKind::Sun, 160, 80, gold, haze}, 0.93f},
      {"a sun twice the size", {RoundKind::Sun, 90, 45, gold, haze}, 2.0f},
      {"a ring a little larger", {RoundKind::Ring, 300, 60, blue, blue}, 1.06f},
      {"a halo shrinking by a fifth", {RoundKind::Halo, 200, 100, {1, 1, 1, 1}, haze}, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Target target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    of::sdl::PaintCache cache(target.renderer);
    of::sdl::DrawList list(target.renderer);
    RoundsInSteps steps(target.renderer, cache, list);
    paintWhole(steps, c.painted);
    ASSERT_TRUE(cache.has(keyOf(c.painted)));
    RoundLook asked = c.painted;
    asked.radius *= c.asked;
    asked.glow *= c.asked;
    RoundsInSteps::StandIn s;
    ASSERT_TRUE(steps.standIn("body", keyOf(asked), asked, s));
    const of::sdl::PaintCache::Entry& from = cache.get(keyOf(c.painted), [] { return nullptr; });
    const std::vector<Uint32> expected = nearestPixels(from.texture, from.w, asked.radius / c.painted.radius, s.size);
    const std::vector<Uint32> shown = visibleOnly(standInPixels(s));
    ASSERT_EQ(shown.size(), expected.size());
    EXPECT_TRUE(shown == expected);
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](Uint32 p) { return p >> 24 != 0; }));
  }
}

// A scratch texture a body no longer needs (its picture painted) is kept a while and taken by the
// next body that appears at a size it holds, a body of another look, frames later: what it shows
// is that body's stand-in alone, nothing of the one before, as in a texture of its own.
TEST(RoundsInSteps, AKeptScratchTakenByAnotherBodyLeavesNothingOfTheLastOne) {
  const of::Color gold{1, 0.83f, 0.42f, 1}, haze{1, 0.69f, 0.23f, 0.38f}, blue{0.35f, 0.69f, 1, 0.44f};
  const RoundLook first{RoundKind::Sun, 200, 100, gold, haze};
  const RoundLook later{RoundKind::Ring, 280, 60, blue, blue};  // a hollow where the sun was brightest
  Target target;
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  of::sdl::PaintCache cache(target.renderer), freshCache(target.renderer);
  of::sdl::DrawList list(target.renderer), freshList(target.renderer);
  cache.setBudget(size_t{1080} * 1920 * 4 * of::sdl::PaintCache::kScreensKept);  // a phone's screen: room to keep it
  RoundsInSteps steps(target.renderer, cache, list), fresh(target.renderer, freshCache, freshList);
  RoundsInSteps::StandIn sun;
  ASSERT_TRUE(steps.standIn("sun", "sun/" + keyOf(first), first, sun));
  SDL_Texture* const used = sun.texture;
  for (int f = 0; f < 400 && steps.standIn("sun", "sun/" + keyOf(first), first, sun); ++f) steps.endFrame();
  for (int f = 0; f < 30; ++f) steps.endFrame();  // the sun rests, painted; its scratch is kept
  RoundsInSteps::StandIn ring, alone;
  ASSERT_TRUE(steps.standIn("ring", "ring/" + keyOf(later), later, ring));
  ASSERT_TRUE(fresh.standIn("ring", "ring/" + keyOf(later), later, alone));
  EXPECT_EQ(ring.texture, used) << "the kept texture is taken, not a new one made";
  EXPECT_TRUE(ring.rewritten);
  ASSERT_EQ(ring.size, alone.size);
  EXPECT_TRUE(standInPixels(ring) == standInPixels(alone));
}

}  // namespace

namespace {

// A look's first size is stood in for by the look at half the size, painted at once and shown
// at twice its size: pixel for pixel the picture paintRound paints for that half.
TEST(RoundsInSteps, ALooksFirstSizeShowsItsHalfSizePictureTwice) {
  const of::Color gold{1, 0.83f, 0.42f, 1}, haze{1, 0.69f, 0.23f, 0.38f}, blue{0.35f, 0.69f, 1, 0.44f};
  const RoundLook looks[] = {{RoundKind::Sun, 184, 221, gold, haze}, {RoundKind::Ring, 240, 60, blue, blue}};
  for (const RoundLook& look : looks) {
    SCOPED_TRACE(static_cast<int>(look.kind));
    Target target;
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    of::sdl::PaintCache cache(target.renderer);
    of::sdl::DrawList list(target.renderer);
    RoundsInSteps steps(target.renderer, cache, list);
    RoundsInSteps::StandIn s;
    ASSERT_TRUE(steps.standIn("body", keyOf(look), look, s));
    RoundLook half = look;
    half.radius /= 2;
    half.glow /= 2;
    SDL_Surface* painted = of::sdl::paintRound(half);
    ASSERT_NE(painted, nullptr);
    const std::vector<Uint32> expected = nearestPixels(painted->pixels, painted->pitch, painted->w, 2, s.size);
    ASSERT_EQ(s.size, 2 * painted->w);
    SDL_FreeSurface(painted);
    EXPECT_TRUE(visibleOnly(standInPixels(s)) == expected);
  }
}

// A body coming into view (a sun as a level is won, in the frame a panel's labels are rendered)
// costs its first frame only the half-size picture: the full size starts in the next.
TEST(RoundsInSteps, AFirstSizesFrameStartsNoPainting) {
  const of::Color gold{1, 0.83f, 0.42f, 1}, haze{1, 0.69f, 0.23f, 0.38f};
  const RoundLook sun{RoundKind::Sun, 184, 221, gold, haze};
  Target target;
  ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
  of::sdl::PaintCache cache(target.renderer);
  of::sdl::DrawList list(target.renderer);
  RoundsInSteps steps(target.renderer, cache, list);
  RoundsInSteps::StandIn s;
  ASSERT_TRUE(steps.standIn("body", keyOf(sun), sun, s));
  EXPECT_FALSE(steps.painting("body"));
  steps.endFrame();
  ASSERT_TRUE(steps.standIn("body", keyOf(sun), sun, s));
  EXPECT_TRUE(steps.painting("body"));
  // And it settles on the painted picture as before.
  int frames = 2;
  for (; frames < 400 && steps.standIn("body", keyOf(sun), sun, s); ++frames) steps.endFrame();
  EXPECT_LT(frames, 400);
  EXPECT_TRUE(cache.has(keyOf(sun)));
}

}  // namespace
