// A window on the software renderer is sent to the display only where the frame drew: every
// pixel that differs from the frame before must lie inside the rectangles the renderer reports,
// or the player would see a stale picture there; and a frame where little moves must report
// little, or nothing is saved.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/render/sprite_renderer.h"
#include "platform/core/ui/graphics.h"
#include "platform/sdl/scene_renderer.h"
#include "tests/support/software_target.h"
#include "tests/support/test_world.h"

namespace {

const char* kScene = R"({"format": 1, "objects": [
  {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#050814"}}},
  {"name": "Stars", "components": {"SpriteRenderer": {"shape": "Starfield", "size": [9, 16], "sortingOrder": -20}}},
  {"name": "Sun", "components": {"SpriteRenderer": {"shape": "Sun", "size": [1.3, 1.3], "color": "#ffd36a", "glow": 1.2, "glowColor": "#ffb03a60"}}},
  {"name": "Planet", "position": [2.5, 0], "components": {"SpriteRenderer": {"shape": "Planet", "size": [0.6, 0.6], "color": "#e07090"}}},
  {"name": "Canvas", "children": [
    {"name": "Clock", "position": [540, 160], "components": {"RectTransform": {"size": [600, 120]}, "Text": {"text": "0", "fontSize": 80, "color": "#ffffff"}}},
    {"name": "Flash", "active": false, "position": [540, 960], "components": {"RectTransform": {"size": [1080, 1920]}, "Image": {"shape": "Rect", "color": "#5dff8a2a"}}}
  ]}]})";

bool inside(int x, int y, const std::vector<SDL_Rect>& rects) {
  const SDL_Point p{x, y};
  for (const SDL_Rect& r : rects)
    if (SDL_PointInRect(&p, &r)) return true;
  return false;
}

// The first pixel that changed outside the rectangles, or "" when there is none.
std::string changedOutside(const std::vector<Uint32>& before, const SDL_Surface* now, const std::vector<SDL_Rect>& rects) {
  for (int y = 0; y < now->h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(now->pixels) + y * now->pitch);
    for (int x = 0; x < now->w; ++x)
      if (row[x] != before[static_cast<size_t>(y) * now->w + x] && !inside(x, y, rects))
        return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  }
  return "";
}

std::vector<Uint32> pixelsOf(const SDL_Surface* s) {
  std::vector<Uint32> out(static_cast<size_t>(s->w) * s->h);
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * s->w], static_cast<const Uint8*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  return out;
}

long long areaOf(const std::vector<SDL_Rect>& rects) {
  long long a = 0;
  for (const SDL_Rect& r : rects) a += static_cast<long long>(r.w) * r.h;
  return a;
}

TEST(ChangedRects, EveryChangedPixelLiesInsideThem) {
  struct Size {
    int w, h;
  } sizes[] = {{270, 480}, {350, 450}};  // the second letterboxes the canvas between bars
  for (const Size& size : sizes) {
    of::test::SoftwareTarget target(size.w, size.h);
    ASSERT_NE(target.renderer, nullptr) << SDL_GetError();
    of::test::TestWorld w;
    w.loadJson(kScene);
    of::sdl::SceneRenderer renderer(target.renderer);
    renderer.drawsIntoSurface(target.surface);
    std::vector<Uint32> before;
    double quietShare = 0;
    int quietFrames = 0;
    for (int f = 0; f < 60; ++f) {
      const float t = static_cast<float>(f) / 60;
      w.obj("/Planet").setLocalPosition({2.5f * std::cos(t * 2), 2.5f * std::sin(t * 2), 0});
      w.get<of::Text>("/Canvas/Clock").text = std::to_string(f / 9);
      // A flash fading out changes every pixel for a while; then only the planet and the clock move.
      const bool flash = f >= 20 && f < 30;
      w.obj("/Canvas/Flash").setActive(flash);
      w.get<of::Image>("/Canvas/Flash").color.a = flash ? 0.05f * static_cast<float>(30 - f) : 0;
      w.step();
      renderer.draw(w.world(), size.w, size.h);
      SDL_RenderFlush(target.renderer);
      const std::vector<SDL_Rect>& rects = renderer.changedRects();
      if (f == 0) {
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_TRUE(SDL_RectEquals(&rects[0], std::vector<SDL_Rect>{{0, 0, size.w, size.h}}.data()))
            << "the first frame sends the whole output, bars included";
      } else {
        ASSERT_EQ(changedOutside(before, target.surface, rects), "") << size.w << "x" << size.h << ", frame " << f;
        if (f > 32) {
          quietShare += static_cast<double>(areaOf(rects)) / (static_cast<double>(size.w) * size.h);
          ++quietFrames;
        }
      }
      before = pixelsOf(target.surface);
    }
    EXPECT_LT(quietShare / quietFrames, 0.4) << "a frame where a planet and a clock move reports a part of the output";
  }
}

TEST(ChangedRects, NothingWhenNothingChanged) {
  of::test::SoftwareTarget target(270, 480);
  of::test::TestWorld w;
  w.loadJson(kScene);
  of::sdl::SceneRenderer renderer(target.renderer);
  for (int f = 0; f < 3; ++f) {
    w.step();
    renderer.draw(w.world(), 270, 480);
  }
  EXPECT_TRUE(renderer.changedRects().empty());
  renderer.redrawAll();  // drawn over by someone else: all of it is drawn, and sent, again
  renderer.draw(w.world(), 270, 480);
  const long long whole = 270LL * 480;
  EXPECT_GE(areaOf(renderer.changedRects()), whole * 432 / 480) << "at least the canvas";
}

}  // namespace
