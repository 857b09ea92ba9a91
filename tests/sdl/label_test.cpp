// Labels: a label scaled by its animation is its one rendered texture scaled about its box, and
// a hidden label whose text stands still is rendered before it is shown.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/render/animator.h"
#include "platform/core/ui/graphics.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/screenshot.h"
#include "tests/support/software_target.h"
#include "tests/support/test_world.h"

namespace {

namespace fs = std::filesystem;
const fs::path kRenderScenes = fs::path(OF_TEST_FIXTURES) / "render";

// The box of the pixels a test function picks.
struct Box {
  // An empty box starts inside out, so the first picked pixel sets all four edges. If nothing is
  // picked the width stays far below zero, and a check for a minimum width fails as it should.
  int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
  float cx() const { return (x0 + x1) / 2.0f; }
  float cy() const { return (y0 + y1) / 2.0f; }
  // Both edges are inside the box, hence the one added: columns 3 to 5 are three wide.
  int w() const { return x1 - x0 + 1; }
  int h() const { return y1 - y0 + 1; }
};

// Goes over the whole surface and widens the box around each pixel that pick accepts. The colour
// is read through the surface's own format, so the channel order doesn't matter, but a pixel must
// be four bytes.
template <class Pick>
Box boxOf(SDL_Surface* s, Pick pick) {
  Box b;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 px = *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4);
      Uint8 r, g, bl;
      SDL_GetRGB(px, s->format, &r, &g, &bl);
      if (!pick(r, g, bl)) continue;
      b.x0 = std::min(b.x0, x), b.y0 = std::min(b.y0, y), b.x1 = std::max(b.x1, x), b.y1 = std::max(b.y1, y);
    }
  return b;
}

TEST(Label, GrownByItsAnimationIsTheSameTextScaledAboutItsBox) {
  of::test::TestWorld w(kRenderScenes);
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#000000"}}},
    {"name": "Canvas", "children": [
      {"name": "Label", "position": [540, 900], "components": {"RectTransform": {"size": [900, 300]},
        "Text": {"text": "NEW BEST!", "fontSize": 60, "color": "#ffffff"},
        "Animator": {"controller": "anim/grow.json"}}}]}]})");
  w.step();
  std::string error;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> still(of::sdl::renderOffscreen(w.world(), 1080, 1920, error),
                                                             SDL_FreeSurface);
  ASSERT_NE(still, nullptr) << error;
  // Twice the size, green, one canvas pixel to the right.
  w.get<of::Animator>("/Canvas/Label").setBool("Big", true);
  w.step();
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> grown(of::sdl::renderOffscreen(w.world(), 1080, 1920, error),
                                                             SDL_FreeSurface);
  ASSERT_NE(grown, nullptr) << error;
  // Text edges are blended with the black background, so the threshold takes in pixels that are
  // about half covered or more. The second box also demands little red, which white text would not
  // pass: the colour must have changed along with the size.
  Box a = boxOf(still.get(), [](int r, int, int) { return r > 128; });
  Box b = boxOf(grown.get(), [](int r, int g, int) { return g > 128 && r < 64; });
  ASSERT_GT(a.w(), 100) << "the label is drawn";
  // The edges of smoothed text can fall a pixel either way, and doubling the first width doubles
  // its error too, hence the margin of three.
  EXPECT_NEAR(b.w(), 2 * a.w(), 3);
  EXPECT_NEAR(b.h(), 2 * a.h(), 3);
  EXPECT_NEAR(b.cx(), a.cx() + 1, 2) << "the scaled text stays centred on its box";
  EXPECT_NEAR(b.cy(), a.cy(), 2);
}

using Target = of::test::SoftwareTarget;

TEST(Label, AHiddenLabelThatStandsStillIsRenderedBeforeItIsShown) {
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#050814"}}},
    {"name": "Canvas", "children": [
      {"name": "Title", "position": [540, 200], "components": {"RectTransform": {"size": [800, 120]}, "Text": {"text": "LEVEL 1", "fontSize": 60, "color": "#ffffff"}}},
      {"name": "Done", "active": false, "position": [540, 900], "components": {"RectTransform": {"size": [800, 120]}, "Text": {"text": "WELL DONE", "fontSize": 70, "color": "#ffd36a"}}},
      {"name": "Clock", "active": false, "position": [540, 1200], "components": {"RectTransform": {"size": [800, 120]}, "Text": {"text": "0", "fontSize": 70, "color": "#ffffff"}}}
    ]}]})");
  // One target is drawn on through all the frames and keeps its renderer's cached labels; the
  // other gets a single frame at the end as the reference.
  Target kept(270, 480), fresh(270, 480);
  ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
  of::sdl::SceneRenderer renderer(kept.renderer);
  int rendered = 0;
  for (int f = 0; f < 60; ++f) {
    // A hidden clock's text changes every frame: rendering it ahead would be wasted.
    w.get<of::Text>("/Canvas/Clock").text = std::to_string(f);
    w.step();
    renderer.draw(w.world(), 270, 480);
    // Rendering text ahead is held to one label a frame, so the title and the hidden label must
    // not both be rendered in the first one.
    EXPECT_LE(renderer.stats().labelsRendered, 1) << "frame " << f;
    rendered += renderer.stats().labelsRendered;
  }
  EXPECT_EQ(rendered, 2) << "the title when shown, the still hidden label ahead, never the clock";

  w.obj("/Canvas/Done").setActive(true);
  w.step();
  renderer.draw(w.world(), 270, 480);
  // The title and the label just switched on are drawn; the clock is still hidden and doesn't
  // count.
  EXPECT_EQ(renderer.stats().labels, 2);
  EXPECT_EQ(renderer.stats().labelsRendered, 0) << "the label shown was rendered ahead";
  // The same picture a renderer that never saw it hidden draws.
  of::sdl::SceneRenderer other(fresh.renderer);
  // The world isn't stepped between the two draws, so both renderers see the same state and any
  // difference comes from the labels rendered ahead.
  other.draw(w.world(), 270, 480);
  // SDL may queue draw calls, and presenting makes sure they have reached the surfaces before
  // their memory is read.
  SDL_RenderPresent(kept.renderer);
  SDL_RenderPresent(fresh.renderer);
  // Rows are compared one at a time and only over their 270 pixels of four bytes, because the rest
  // of a row up to the pitch is padding.
  for (int y = 0; y < 480; ++y)
    ASSERT_EQ(std::memcmp(static_cast<const Uint8*>(kept.surface->pixels) + y * kept.surface->pitch,
                          static_cast<const Uint8*>(fresh.surface->pixels) + y * fresh.surface->pitch, 270 * 4),
              0)
        << "row " << y;

  // The clock has read "59" since the last pass of the loop, so it went unchanged through one
  // hidden draw. That was not enough to have it rendered ahead, and the work falls on the frame
  // that shows it.
  w.obj("/Canvas/Clock").setActive(true);
  w.step();
  renderer.draw(w.world(), 270, 480);
  EXPECT_EQ(renderer.stats().labelsRendered, 1) << "the clock was not rendered ahead";
}

}  // namespace
