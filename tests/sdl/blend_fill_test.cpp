// Our blended fill against SDL's own: the same pixels for every colour, alpha and destination.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <random>

#include "platform/sdl/blend_fill.h"
#include "platform/sdl/vector_width.h"

namespace {

// Each check at both vector widths where the processor has the wider one.
class BlendFillAtWidth : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { of::sdl::allowWideVectors(GetParam()); }
  void TearDown() override { of::sdl::allowWideVectors(true); }
};

TEST_P(BlendFillAtWidth, EqualsTheSoftwareRenderersBlendedFill) {
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, format);
    ASSERT_TRUE(ours && sdl) << SDL_GetError();
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(sdl);
    std::mt19937 random(7);
    for (int trial = 0; trial < 40; ++trial) {
      // Every byte of the destination at random, alpha and spare byte included.
      for (int y = 0; y < sdl->h; ++y)
        for (int x = 0; x < sdl->w; ++x)
          static_cast<Uint32*>(sdl->pixels)[y * sdl->pitch / 4 + x] = random();
      std::memcpy(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * sdl->h);
      SDL_Color c{static_cast<Uint8>(random()), static_cast<Uint8>(random()), static_cast<Uint8>(random()),
                  static_cast<Uint8>(trial < 2 ? trial * 255 : random())};  // the first two: clear, opaque
      // Widths from 1 to 60: every tail after the eight- and four-pixel steps.
      SDL_Rect area{static_cast<int>(random() % 20) - 5, static_cast<int>(random() % 20) - 5,
                    trial < 20 ? 1 + trial * 3 : 50, 40};
      SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(r, &area);
      SDL_RenderPresent(r);
      ASSERT_TRUE(of::sdl::blendFill(ours, area, c));
      ASSERT_EQ(std::memcmp(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * sdl->h), 0)
          << SDL_GetPixelFormatName(format) << ", trial " << trial << ", alpha " << int(c.a);
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdl);
  }
}

// The scene read from one surface and the window written: inside the rectangle what a fill over
// the scene would make, outside it the window as it was.
// A small window, and one wider than a phone's screen, whose rows are streamed past the cache
// from a corner that is not on a 32-byte line.
struct FromCase {
  int w, h;
  SDL_Rect area;
};

TEST_P(BlendFillAtWidth, FromAnotherSurfaceEqualsTheFillOverIt) {
  const FromCase cases[] = {{40, 30, {3, 4, 30, 20}}, {1100, 6, {3, 1, 1093, 4}}};
  for (const FromCase& k : cases) {
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
      SDL_Surface* scene = SDL_CreateRGBSurfaceWithFormat(0, k.w, k.h, 32, format);
      SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, k.w, k.h, 32, format);
      SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, k.w, k.h, 32, format);
      ASSERT_TRUE(scene && window && expected) << SDL_GetError();
      std::mt19937 random(11);
      const size_t bytes = static_cast<size_t>(scene->pitch) * scene->h;
      for (size_t i = 0; i < bytes / 4; ++i) {
        static_cast<Uint32*>(scene->pixels)[i] = random();
        static_cast<Uint32*>(window->pixels)[i] = random();
      }
      const SDL_Rect area = k.area;
      const SDL_Color c{93, 255, 138, 42};
      // Expected: the window with the scene's rectangle copied in, then the fill over it.
      std::memcpy(expected->pixels, window->pixels, bytes);
      for (int y = area.y; y < area.y + area.h; ++y)
        std::memcpy(static_cast<Uint8*>(expected->pixels) + y * expected->pitch + area.x * 4,
                    static_cast<const Uint8*>(scene->pixels) + y * scene->pitch + area.x * 4,
                    static_cast<size_t>(area.w) * 4);
      ASSERT_TRUE(of::sdl::blendFill(expected, area, c));
      ASSERT_TRUE(of::sdl::blendFillFrom(scene, window, area, c));
      EXPECT_EQ(std::memcmp(window->pixels, expected->pixels, bytes), 0)
          << SDL_GetPixelFormatName(format) << ", " << k.w;
      SDL_FreeSurface(scene);
      SDL_FreeSurface(window);
      SDL_FreeSurface(expected);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(VectorWidths, BlendFillAtWidth, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Widest" : "FourPixels"; });

TEST(BlendFill, FromASurfaceOfAnotherFormatIsLeftToTheCaller) {
  SDL_Surface* scene = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* window = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
  ASSERT_TRUE(scene && window);
  EXPECT_FALSE(of::sdl::blendFillFrom(scene, window, {0, 0, 8, 8}, {10, 20, 30, 40}));
  SDL_FreeSurface(scene);
  SDL_FreeSurface(window);
}

TEST(BlendFill, LeavesOtherFormatsToSdl) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(of::sdl::blendFill(s, {0, 0, 8, 8}, {10, 20, 30, 40}));
  SDL_FreeSurface(s);
}

}  // namespace
