// A picture turned into the window's order where it lies holds the very pixels SDL's own
// conversion into a copy makes.
#include "platform/sdl/argb_in_place.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>

#include "tests/support/software_target.h"

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// The bytes come from a generator with a fixed seed, so the picture is the same on every run, and
// alpha varies as freely as colour, which lets a swapped or lost channel show.
SurfacePtr rgbaPicture(int w, int h) {
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  Uint32 seed = 12345;
  for (int y = 0; y < h; ++y) {
    Uint8* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < w * 4; ++x) {
      // The product wraps modulo 2^32, and the top byte is taken because the low bits of such a
      // generator repeat quickly.
      seed = seed * 1664525u + 1013904223u;
      row[x] = static_cast<Uint8>(seed >> 24);
    }
  }
  return s;
}

TEST(ArgbInPlace, HoldsThePixelsSdlConvertsTheRgbaPictureTo) {
  for (int w : {1, 7, 64}) {
    SurfacePtr picture = rgbaPicture(w, 5);
    ASSERT_NE(picture, nullptr) << SDL_GetError();
    // Made before the view, which rewrites the picture's own pixels; afterwards there would be no
    // RGBA picture left to convert.
    SurfacePtr want(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    ASSERT_NE(want, nullptr) << SDL_GetError();
    // Declared after the picture, so it is freed first, while the pixels it shares still exist.
    SurfacePtr view(of::sdl::argbViewInPlace(picture.get()), SDL_FreeSurface);
    ASSERT_NE(view, nullptr) << SDL_GetError();
    EXPECT_EQ(view->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    EXPECT_EQ(view->pixels, picture->pixels) << "no copy";
    EXPECT_TRUE(of::test::samePixels(view.get(), want.get())) << "width " << w;
  }
}

TEST(ArgbInPlace, LeavesAnyOtherPictureAlone) {
  SurfacePtr argb(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  ASSERT_NE(argb, nullptr) << SDL_GetError();
  // Four different bytes, so a reordering would change the value read back below.
  SDL_FillRect(argb.get(), nullptr, 0x80112233u);
  EXPECT_EQ(of::sdl::argbViewInPlace(argb.get()), nullptr);
  EXPECT_EQ(*static_cast<const Uint32*>(argb->pixels), 0x80112233u);
  EXPECT_EQ(of::sdl::argbViewInPlace(nullptr), nullptr);
}

}  // namespace
