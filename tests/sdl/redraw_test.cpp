// The software renderer draws again only what changed since the last frame. Whatever moves,
// pulses, fades, turns, appears or goes, each frame must equal, pixel for pixel, the same frame
// drawn whole.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/render/sprite_renderer.h"
#include "platform/core/ui/graphics.h"
#include "platform/sdl/scene_renderer.h"
#include "tests/support/software_target.h"
#include "tests/support/test_world.h"

namespace {

using Target = of::test::SoftwareTarget;

const char* kScene = R"({"format": 1, "objects": [
  {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#050814"}}},
  {"name": "Stars", "components": {"SpriteRenderer": {"shape": "Starfield", "size": [9, 16], "sortingOrder": -20}}},
  {"name": "Galaxy", "position": [0, 3], "components": {"SpriteRenderer": {"shape": "Galaxy", "size": [4, 4], "color": "#d8e4ff", "sortingOrder": -10}}},
  {"name": "Sun", "components": {"SpriteRenderer": {"shape": "Sun", "size": [1.3, 1.3], "color": "#ffd36a", "glow": 1.2, "glowColor": "#ffb03a60"}}},
  {"name": "Ring", "components": {"SpriteRenderer": {"shape": "Ring", "size": [5, 5], "thickness": 0.035, "color": "#5ab0ff70"}}},
  {"name": "Planet", "position": [2.5, 0], "components": {"SpriteRenderer": {"shape": "Planet", "size": [0.6, 0.6], "color": "#e07090", "glow": 0.4, "glowColor": "#ff406080"}}},
  {"name": "Spiky", "position": [-3, -4], "components": {"SpriteRenderer": {"shape": "Spiky", "size": [0.8, 0.8], "color": "#ff4060", "points": 9}}},
  {"name": "Flash", "components": {"SpriteRenderer": {"shape": "Rect", "size": [9, 16], "color": "#80ff8000", "sortingOrder": 50}}},
  {"name": "Canvas", "children": [
    {"name": "Clock", "position": [540, 160], "components": {"RectTransform": {"size": [600, 120]}, "Text": {"text": "0", "fontSize": 80, "color": "#ffffff"}}},
    {"name": "Panel", "active": false, "position": [540, 1200], "components": {"RectTransform": {"size": [800, 500]}, "Image": {"shape": "RoundedRect", "cornerRadius": 40, "color": "#101a40e0"}}},
    {"name": "GreenFlash", "active": false, "position": [540, 960], "components": {"RectTransform": {"size": [1080, 1920]}, "Image": {"shape": "Rect", "color": "#5dff8a2a"}}},
    {"name": "Glow", "active": false, "position": [160, 108], "components": {"RectTransform": {"size": [200, 200]}, "Image": {"shape": "Ring", "color": "#5dff8a80"}}},
    {"name": "RedFlash", "active": false, "position": [540, 960], "components": {"RectTransform": {"size": [1080, 1920]}, "Image": {"shape": "Rect", "color": "#ff203040"}}}
  ]}]})";

// The first pixel that differs, or "" when the frames are the same.
std::string firstDifference(SDL_Surface* a, SDL_Surface* b) {
  for (int y = 0; y < a->h; ++y) {
    const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
    const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
    if (std::memcmp(ra, rb, static_cast<size_t>(a->w) * 4) == 0) continue;
    for (int x = 0; x < a->w; ++x)
      if (ra[x] != rb[x]) {
        char buf[96];
        std::snprintf(buf, sizeof buf, "(%d, %d): %08x, drawn whole %08x", x, y, ra[x], rb[x]);
        return buf;
      }
  }
  return "";
}

// The world's frame drawn by `incremental`, which keeps its output and draws only what changed,
// and by `whole`, made to draw all of it; the first pixel where the two outputs differ, or "".
std::string drawBothWays(of::World& world, int w, int h, of::sdl::SceneRenderer& incremental, Target& kept,
                         of::sdl::SceneRenderer& whole, Target& fresh) {
  incremental.draw(world, w, h);
  SDL_RenderPresent(kept.renderer);
  whole.redrawAll();
  whole.draw(world, w, h);
  SDL_RenderPresent(fresh.renderer);
  return firstDifference(kept.surface, fresh.surface);
}

TEST(Redraw, EveryFrameEqualsTheSameFrameDrawnWhole) {
  struct Size {
    int w, h;
    Uint32 format;
  } sizes[] = {
      {270, 480, SDL_PIXELFORMAT_ARGB8888},
      {350, 450, SDL_PIXELFORMAT_ARGB8888},  // letterboxes the canvas between bars
      {270, 480, SDL_PIXELFORMAT_RGB888},    // an X11 window's format: its spare byte as SDL leaves it
  };
  for (const Size& size : sizes) {
    Target kept(size.w, size.h, size.format), fresh(size.w, size.h, size.format);
    ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
    of::test::TestWorld w;
    w.loadJson(kScene);
    of::sdl::SceneRenderer incremental(kept.renderer), whole(fresh.renderer);
    // Large translucent fills go straight into the surface, and a changing flash over the scene
    // is drawn over a copy of the scene kept apart; the frame drawn whole is SDL's alone.
    incremental.drawsIntoSurface(kept.surface);
    double redrawn = 0, redrawnUnderFlash = 0;
    int flashFrames = 0;
    const int frames = 90;
    for (int f = 0; f < frames; ++f) {
      float t = static_cast<float>(f) / 60;
      w.obj("/Planet").setLocalPosition({2.5f * std::cos(t * 2), 2.5f * std::sin(t * 2), 0});
      float pulse = 1 + 0.06f * std::sin(t * 6);
      w.obj("/Sun").setLocalScale({pulse, pulse, 1});
      w.obj("/Galaxy").setLocalEulerAngles({0, static_cast<float>(f) * 4, 0});
      w.get<of::SpriteRenderer>("/Flash").color.a = f >= 30 && f < 40 ? 0.05f * static_cast<float>(40 - f) : 0;
      w.get<of::Text>("/Canvas/Clock").text = std::to_string(f / 7);
      w.obj("/Canvas/Panel").setActive(f >= 50 && f < 75);
      w.obj("/Spiky").setActive(f < 60);
      // A flash fades in and out (every pixel of the screen changes), holds still, goes; a ring
      // drawn over it moves; a second flash comes over the first for a while.
      bool flashChanges = f >= 8 && f < 28;
      w.obj("/Canvas/GreenFlash").setActive(flashChanges || (f >= 28 && f < 33) || (f >= 80 && f < 86));
      w.get<of::Image>("/Canvas/GreenFlash").color.a =
          flashChanges ? 0.9f - 0.04f * static_cast<float>(f - 8) : f >= 80 ? 0.12f * static_cast<float>(f - 79) : 0.4f;
      w.obj("/Canvas/Glow").setActive(f >= 12 && f < 35);
      w.obj("/Canvas/Glow").setLocalPosition({160.0f + 6.0f * static_cast<float>(f), 108, 0});
      w.obj("/Canvas/RedFlash").setActive(f >= 18 && f < 22);
      w.get<of::Image>("/Canvas/RedFlash").color.a = 0.2f * static_cast<float>(f - 16);
      w.step();
      ASSERT_EQ(drawBothWays(w.world(), size.w, size.h, incremental, kept, whole, fresh), "")
          << size.w << "x" << size.h << " " << SDL_GetPixelFormatName(size.format) << ", frame " << f;
      if (f > 0) redrawn += incremental.redrawnShare();
      if (flashChanges && f > 8) {
        redrawnUnderFlash += incremental.redrawnShare();
        ++flashFrames;
      }
    }
    EXPECT_LT(redrawn / (frames - 1), 0.6) << "most frames draw only a part of the screen again";
    EXPECT_LT(redrawnUnderFlash / flashFrames, 0.6) << "under a changing flash only what changed in the scene is drawn again";
  }
}

// The opening of endless in small: a row of hazards across the screen, each overlapping the
// next, shrinks in and spins under a fading flash while a panel fades (SDL draws its edges).
// Joined into the box that spans them the changes would be most of the screen; kept apart they
// are a fifth of it, and every frame is still the frame drawn whole.
constexpr int kHazards = 12;

std::string hazardRowScene() {
  std::string hazards;
  for (int k = 0; k < kHazards; ++k) {
    // From the lower left to the upper right, each overlapping the next.
    const float x = -3.5f + 7.0f * static_cast<float>(k) / (kHazards - 1);
    const float y = -6.5f + 13.0f * static_cast<float>(k) / (kHazards - 1);
    hazards += R"({"name": "H)" + std::to_string(k) + R"(", "position": [)" + std::to_string(x) + ", " +
               std::to_string(y) +
               R"(], "components": {"SpriteRenderer": {"shape": "Spiky", "size": [1.4, 1.4], "color": "#ff4060", "points": 9}}},)";
  }
  return R"({"format": 1, "objects": [
  {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#050814"}}},
  {"name": "Stars", "components": {"SpriteRenderer": {"shape": "Starfield", "size": [9, 16], "sortingOrder": -20}}},
  {"name": "Sun", "components": {"SpriteRenderer": {"shape": "Sun", "size": [1.3, 1.3], "color": "#ffd36a", "glow": 1.2, "glowColor": "#ffb03a60"}}},)" +
         hazards + R"(
  {"name": "Canvas", "children": [
    {"name": "Panel", "position": [540, 1500], "components": {"RectTransform": {"size": [700, 260]}, "Image": {"shape": "RoundedRect", "cornerRadius": 40, "color": "#101a40e0"}}},
    {"name": "GreenFlash", "position": [540, 960], "components": {"RectTransform": {"size": [1080, 1920]}, "Image": {"shape": "Rect", "color": "#5dff8a2a"}}}
  ]}]})";
}

TEST(Redraw, SeparateChangesUnderAFlashAreDrawnApartIntoTheKeptScene) {
  struct Size {
    int w, h;
    Uint32 format;
  } sizes[] = {
      {270, 480, SDL_PIXELFORMAT_ARGB8888},
      {350, 450, SDL_PIXELFORMAT_ARGB8888},  // letterboxed
      {270, 480, SDL_PIXELFORMAT_RGB888},
  };
  for (const Size& size : sizes) {
    Target kept(size.w, size.h, size.format), fresh(size.w, size.h, size.format);
    ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
    of::test::TestWorld w;
    w.loadJson(hazardRowScene());
    of::sdl::SceneRenderer incremental(kept.renderer), whole(fresh.renderer);
    incremental.drawsIntoSurface(kept.surface);
    double redrawnUnderFlash = 0;
    int flashFrames = 0;
    for (int f = 0; f < 40; ++f) {
      const float t = static_cast<float>(f) / 40;
      w.obj("/Sun").setLocalScale({1 + 0.3f * t, 1 + 0.3f * t, 1});
      for (int k = 0; k < kHazards; ++k) {
        of::SceneObject& h = w.obj("/H" + std::to_string(k));
        const float scale = 1.5f - 0.5f * t;
        h.setLocalScale({scale, scale, 1});
        h.setLocalEulerAngles({0, 0, static_cast<float>(f * 3 + k * 20)});
      }
      w.get<of::Image>("/Canvas/GreenFlash").color.a = 0.8f - 0.02f * static_cast<float>(f);
      w.get<of::Image>("/Canvas/Panel").color.a = 0.9f - 0.015f * static_cast<float>(f);
      w.step();
      ASSERT_EQ(drawBothWays(w.world(), size.w, size.h, incremental, kept, whole, fresh), "")
          << size.w << "x" << size.h << " " << SDL_GetPixelFormatName(size.format) << ", frame " << f;
      if (f > 1) {
        redrawnUnderFlash += incremental.redrawnShare();
        ++flashFrames;
      }
    }
    EXPECT_LT(redrawnUnderFlash / flashFrames, 0.5) << "the hazards' boxes are kept apart under the flash";
  }
}

// Shapes drawn one after another on no texture share one call of triangles: two polygons at
// opposite corners are one call whose box is most of the screen. When one of them turns, only
// the two polygons' own boxes are drawn again, not the box that spans them.
TEST(Redraw, AChangedCallOfShapesFarApartDrawsOnlyTheShapesAgain) {
  const char* scene = R"({"format": 1, "objects": [
    {"name": "Main Camera", "components": {"Camera": {"backgroundColor": "#050814"}}},
    {"name": "Stars", "components": {"SpriteRenderer": {"shape": "Starfield", "size": [9, 16], "sortingOrder": -20}}},
    {"name": "Low", "position": [-3.5, -6.5], "components": {"SpriteRenderer": {"shape": "Polygon", "size": [1, 1], "color": "#ff4060", "points": 5}}},
    {"name": "High", "position": [3.5, 6.5], "components": {"SpriteRenderer": {"shape": "Polygon", "size": [1, 1], "color": "#ff406080", "points": 7}}}
  ]})";
  Target kept(270, 480), fresh(270, 480);
  ASSERT_NE(kept.renderer, nullptr) << SDL_GetError();
  of::test::TestWorld w;
  w.loadJson(scene);
  of::sdl::SceneRenderer incremental(kept.renderer), whole(fresh.renderer);
  incremental.drawsIntoSurface(kept.surface);
  for (int f = 0; f < 12; ++f) {
    w.obj("/High").setLocalEulerAngles({0, 0, static_cast<float>(f * 7)});
    w.step();
    ASSERT_EQ(drawBothWays(w.world(), 270, 480, incremental, kept, whole, fresh), "") << "frame " << f;
    if (f > 0) {
      EXPECT_LT(incremental.redrawnShare(), 0.1) << "frame " << f;
    }
  }
}

}  // namespace
