// Our blended copy against SDL's own SDL_RenderCopy on a software renderer: the same bytes for
// every modulation, source alpha, destination format and clipping.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/sdl/blend_copy.h"
#include "platform/sdl/vector_width.h"

namespace {

// Draws one picture twice, through blendCopyTexture and through SDL_RenderCopy on a software
// renderer, and compares the destination surfaces byte for byte, with no allowance for rounding.
// Each side has its own surface, renderer and texture, and both surfaces start from the same
// contents, so a stray write outside the copied area counts as a difference too. SDL's side has to
// be flushed before the comparison, since its renderer may only have queued the copy. The
// parameterised tests repeat this with wide vectors forbidden and allowed; the remaining ones
// check the order against queued drawing and the copies that must be refused.
constexpr int kW = 64, kH = 48;

// A picture whose pixels are clear, opaque and partly clear, in runs and alone (the loops take
// eight or four at a time: runs of eight or four that are all clear or all opaque go another
// way; every other row has runs of eight, the rest of four).
SDL_Surface* picture(int w, int h, unsigned seed) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Seeded by the caller, so a failing case fails again with the same picture on the next run.
  std::mt19937 random(seed);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Uint32 rgb = random() & 0x00FFFFFFu;
      // On row 0 pixels 0 to 3 are band 0 and 4 to 7 band 1; on row 1 pixels 0 to 7 are all band
      // 1. Adding y shifts the bands from row to row, so a column meets different kinds of pixel.
      int band = ((y % 2 ? x / 8 : x / 4) + y) % 5;
      // Band 2 gives 1 to 254, so it is partly clear throughout. Bands 3 and 4 pick pixel by pixel
      // among 0, 1, 127, 128, 254 and 255, which mixes clear, opaque and nearly so within one
      // vector step.
      Uint32 a = band == 0 ? 0 : band == 1 ? 255 : band == 2 ? 1 + random() % 254 : (random() % 3) * 127 + (random() % 2);
      // The pitch is in bytes and the index in pixels, hence the division by 4.
      static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] = (a << 24) | rgb;
    }
  return s;
}

// One copy to compare. src and dst must have the same size and src must lie inside the picture,
// because blendCopyTexture refuses anything else and the test would stop there. A mode other than
// NONE is needed wherever mod is not plain white at full alpha.
struct Case {
  const char* name;
  SDL_Rect src, dst;
  SDL_Color mod;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
};

// Each case at both vector widths where the processor has the wider one.
class BlendCopyAtWidth : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override { of::sdl::allowWideVectors(GetParam()); }
  // The setting outlives the fixture, so without this the tests that run later would keep the
  // narrow width.
  void TearDown() override { of::sdl::allowWideVectors(true); }
};

TEST_P(BlendCopyAtWidth, EqualsTheSoftwareRenderersCopy) {
  // 255 in a channel multiplies by one, so this leaves the picture's colours and alpha as they
  // are.
  const SDL_Color none{255, 255, 255, 255};
  // The clipped cases check that the source moves along with the cut: at x -13 a copy 40 wide
  // skips 13 source columns and draws 27. The narrow widths leave different remainders after the
  // vector steps, such as 23, which is two eights, a four and three single pixels. A copy that
  // falls wholly outside the clip must still report success.
  const std::vector<Case> cases = {
      {"inside, no modulation", {0, 0, 40, 30}, {10, 9, 40, 30}, none},
      {"alpha 0", {3, 2, 37, 21}, {5, 7, 37, 21}, {255, 255, 255, 0}},
      {"alpha 1", {3, 2, 37, 21}, {5, 7, 37, 21}, {255, 255, 255, 1}},
      {"alpha 128", {0, 0, 40, 30}, {11, 12, 40, 30}, {255, 255, 255, 128}},
      {"alpha 254", {0, 0, 40, 30}, {11, 12, 40, 30}, {255, 255, 255, 254}},
      {"colour", {1, 1, 33, 27}, {2, 3, 33, 27}, {200, 100, 50, 255}},
      {"colour and alpha", {1, 1, 33, 27}, {2, 3, 33, 27}, {17, 255, 240, 77}},
      {"one channel off white", {0, 0, 40, 30}, {0, 0, 40, 30}, {255, 254, 255, 255}},
      {"clipped left", {0, 0, 40, 30}, {-13, 5, 40, 30}, none},
      {"clipped right", {0, 0, 40, 30}, {50, 5, 40, 30}, {255, 255, 255, 90}},
      {"clipped top", {0, 0, 40, 30}, {7, -11, 40, 30}, {90, 200, 255, 200}},
      {"clipped bottom", {0, 0, 40, 30}, {7, 40, 40, 30}, none},
      {"off a corner", {2, 3, 40, 30}, {-21, 37, 40, 30}, {255, 255, 255, 128}},
      {"off every edge", {0, 0, 80, 60}, {-7, -5, 80, 60}, {128, 128, 128, 128}},
      {"wholly off screen", {0, 0, 40, 30}, {kW + 3, 2, 40, 30}, {255, 255, 255, 128}},
      {"one pixel wide", {5, 5, 1, 20}, {30, 2, 1, 20}, none},
      {"three wide", {5, 5, 3, 20}, {30, 2, 3, 20}, {255, 255, 255, 128}},
      {"five wide", {5, 5, 5, 20}, {31, 2, 5, 20}, none},
      {"seven wide, colour", {5, 5, 7, 20}, {29, 2, 7, 20}, {30, 60, 90, 255}},
      {"eleven wide", {3, 5, 11, 20}, {30, 2, 11, 20}, none},
      {"fifteen wide, alpha", {2, 5, 15, 20}, {30, 2, 15, 20}, {255, 255, 255, 128}},
      {"twenty-three wide, colour", {1, 5, 23, 20}, {30, 2, 23, 20}, {250, 10, 128, 200}},
      {"opaque", {0, 0, 40, 30}, {10, 9, 40, 30}, none, SDL_BLENDMODE_NONE},
      {"opaque, off every edge", {0, 0, 80, 60}, {-7, -5, 80, 60}, none, SDL_BLENDMODE_NONE},
      {"opaque, seven wide", {5, 5, 7, 20}, {29, 2, 7, 20}, none, SDL_BLENDMODE_NONE},
  };
  // The renderer's clip: the whole surface, and a box inside it.
  const SDL_Rect clips[] = {{0, 0, kW, kH}, {9, 6, 37, 29}};
  // Larger than the 64 by 48 destination, so one copy can hang over all four edges at once.
  SDL_Surface* source = picture(80, 60, 3);
  // Both formats have 32 bits a pixel, but the top byte is alpha in the first and unused in the
  // second, and the comparison covers it in both.
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, format);
    ASSERT_TRUE(source && ours && sdl) << SDL_GetError();
    SDL_Renderer* ourRenderer = SDL_CreateSoftwareRenderer(ours);
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(sdl);
    ASSERT_TRUE(ourRenderer && sdlRenderer) << SDL_GetError();
    // A texture can be drawn only by the renderer that created it, so each side makes its own from
    // the same picture.
    SDL_Texture* ourTexture = of::sdl::readableTexture(ourRenderer, source);
    SDL_Texture* sdlTexture = of::sdl::readableTexture(sdlRenderer, source);
    ASSERT_TRUE(ourTexture && sdlTexture) << SDL_GetError();
    std::mt19937 random(5);
    for (const SDL_Rect& clip : clips) {
      for (const Case& c : cases) {
        // Every byte of the destination at random, alpha and spare byte included.
        for (int i = 0; i < sdl->pitch / 4 * kH; ++i) static_cast<Uint32*>(sdl->pixels)[i] = random();
        // Both surfaces have the same width and format, so one pitch serves for both and the block
        // can be copied whole.
        std::memcpy(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * kH);
        SDL_RenderSetClipRect(sdlRenderer, &clip);
        // Modulation and blend mode stay on the texture between copies, so all of them are set
        // again for each case; our side takes them as arguments.
        SDL_SetTextureColorMod(sdlTexture, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(sdlTexture, c.mod.a);
        SDL_SetTextureBlendMode(sdlTexture, c.mode);
        SDL_RenderCopy(sdlRenderer, sdlTexture, &c.src, &c.dst);
        // Without the flush the copy could still be queued, and the comparison would see only the
        // random background.
        SDL_RenderFlush(sdlRenderer);
        // True means the copy has been drawn here; false would mean it was left to SDL, and the
        // surface would still lack it.
        ASSERT_TRUE(of::sdl::blendCopyTexture(ourRenderer, ours, clip, ourTexture, c.src, c.dst, c.mod, c.mode))
            << c.name;
        ASSERT_EQ(std::memcmp(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * kH), 0)
            << SDL_GetPixelFormatName(format) << ", " << c.name << ", clip at " << clip.x;
      }
    }
    // Destroying a renderer also frees its textures, so they are not freed separately. The surface
    // it draws into stays the test's own and goes afterwards.
    SDL_DestroyRenderer(ourRenderer);
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdl);
  }
  SDL_FreeSurface(source);
}

// Copies across a window wider than a phone's screen: an opaque row that wide is streamed past
// the cache from a corner that is not on a 16-byte line; blended rows take the wide loops.
TEST_P(BlendCopyAtWidth, RowsAsWideAsTheScreenEqualTheSoftwareRenderersCopy) {
  const int w = 1100, h = 5;
  SDL_Surface* source = picture(w, h, 13);
  const SDL_Color none{255, 255, 255, 255};
  // The second case starts 3 pixels, or 12 bytes, into the row and ends at column 1096 of 1100.
  // The untouched columns on both sides and the untouched row 0 would show a wide store that ran
  // past its rectangle.
  const std::vector<Case> cases = {
      {"opaque, whole rows", {0, 0, w, h}, {0, 0, w, h}, none, SDL_BLENDMODE_NONE},
      {"opaque, off the line", {0, 0, 1093, 4}, {3, 1, 1093, 4}, none, SDL_BLENDMODE_NONE},
      {"blended", {1, 0, 1090, 4}, {5, 1, 1090, 4}, none},
      {"alpha", {0, 0, 1090, 5}, {2, 0, 1090, 5}, {255, 255, 255, 140}},
  };
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    SDL_Renderer* ourRenderer = SDL_CreateSoftwareRenderer(ours);
    SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(sdl);
    ASSERT_TRUE(source && ourRenderer && sdlRenderer) << SDL_GetError();
    SDL_Texture* ourTexture = of::sdl::readableTexture(ourRenderer, source);
    SDL_Texture* sdlTexture = of::sdl::readableTexture(sdlRenderer, source);
    ASSERT_TRUE(ourTexture && sdlTexture) << SDL_GetError();
    std::mt19937 random(17);
    // The whole surface, which is what SDL's renderer draws to by default, so no clip is set on it
    // here.
    const SDL_Rect clip{0, 0, w, h};
    for (const Case& c : cases) {
      for (int i = 0; i < sdl->pitch / 4 * h; ++i) static_cast<Uint32*>(sdl->pixels)[i] = random();
      std::memcpy(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * h);
      SDL_SetTextureColorMod(sdlTexture, c.mod.r, c.mod.g, c.mod.b);
      SDL_SetTextureAlphaMod(sdlTexture, c.mod.a);
      SDL_SetTextureBlendMode(sdlTexture, c.mode);
      SDL_RenderCopy(sdlRenderer, sdlTexture, &c.src, &c.dst);
      SDL_RenderFlush(sdlRenderer);
      ASSERT_TRUE(of::sdl::blendCopyTexture(ourRenderer, ours, clip, ourTexture, c.src, c.dst, c.mod, c.mode)) << c.name;
      ASSERT_EQ(std::memcmp(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * h), 0)
          << SDL_GetPixelFormatName(format) << ", " << c.name;
    }
    SDL_DestroyRenderer(ourRenderer);
    SDL_DestroyRenderer(sdlRenderer);
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdl);
  }
  SDL_FreeSurface(source);
}

// The function gives the two runs readable name endings in place of an index, so one width can be
// picked with a test filter.
INSTANTIATE_TEST_SUITE_P(VectorWidths, BlendCopyAtWidth, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Widest" : "FourPixels"; });

// What SDL queued before the copy lands first: a fill, then the copy over it.
TEST(BlendCopy, DrawsAfterWhatTheRendererHasQueued) {
  SDL_Surface* source = picture(16, 16, 9);
  SDL_Surface* ours = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* ourRenderer = SDL_CreateSoftwareRenderer(ours);
  SDL_Renderer* sdlRenderer = SDL_CreateSoftwareRenderer(sdl);
  ASSERT_TRUE(source && ourRenderer && sdlRenderer) << SDL_GetError();
  SDL_Texture* ourTexture = of::sdl::readableTexture(ourRenderer, source);
  SDL_Texture* sdlTexture = of::sdl::readableTexture(sdlRenderer, source);
  const SDL_Rect all{0, 0, 16, 16};
  // Neither renderer is flushed after the fill. If blendCopyTexture wrote its pixels without first
  // running our renderer's queue, the fill could land later and cover the copy.
  for (SDL_Renderer* r : {ourRenderer, sdlRenderer}) {
    SDL_SetRenderDrawColor(r, 40, 90, 160, 255);
    SDL_RenderFillRect(r, &all);
  }
  SDL_RenderCopy(sdlRenderer, sdlTexture, &all, &all);
  SDL_RenderFlush(sdlRenderer);
  ASSERT_TRUE(of::sdl::blendCopyTexture(ourRenderer, ours, all, ourTexture, all, all, {255, 255, 255, 255}));
  EXPECT_EQ(std::memcmp(ours->pixels, sdl->pixels, static_cast<size_t>(sdl->pitch) * 16), 0);
  SDL_DestroyRenderer(ourRenderer);
  SDL_DestroyRenderer(sdlRenderer);
  SDL_FreeSurface(ours);
  SDL_FreeSurface(sdl);
  SDL_FreeSurface(source);
}

// A stretched copy, a texture it cannot read, a source rectangle outside the picture, another
// blend mode and an opaque copy with a modulation are SDL's.
TEST(BlendCopy, LeavesWhatItCannotDrawToSdl) {
  SDL_Surface* source = picture(16, 16, 1);
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(out);
  ASSERT_TRUE(source && out && r) << SDL_GetError();
  SDL_Texture* readable = of::sdl::readableTexture(r, source);
  // A texture made this way has static access, so it cannot be locked to reach its pixels.
  SDL_Texture* fixed = SDL_CreateTextureFromSurface(r, source);
  // The clip is the whole 32 by 32 surface, so it plays no part in the refusals; each call below
  // departs from a plain copy in one respect.
  const SDL_Rect all{0, 0, 16, 16}, clip{0, 0, 32, 32};
  const SDL_Color none{255, 255, 255, 255};
  // 16 by 16 stretched to 32 by 32.
  EXPECT_FALSE(of::sdl::blendCopyTexture(r, out, clip, readable, all, {0, 0, 32, 32}, none));
  EXPECT_FALSE(of::sdl::blendCopyTexture(r, out, clip, fixed, all, all, none));
  // The source would run from 4 to 20 in a picture 16 wide and high.
  EXPECT_FALSE(of::sdl::blendCopyTexture(r, out, clip, readable, {4, 4, 16, 16}, {0, 0, 16, 16}, none));
  EXPECT_FALSE(of::sdl::blendCopyTexture(r, out, clip, readable, all, all, none, SDL_BLENDMODE_ADD));
  EXPECT_FALSE(of::sdl::blendCopyTexture(r, out, clip, readable, all, all, {255, 255, 255, 128}, SDL_BLENDMODE_NONE));
  SDL_Surface* abgr = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
  // Calls the pixel-level function directly, with no renderer or texture involved, to show that a
  // destination with another channel order is refused there.
  EXPECT_FALSE(of::sdl::blendCopy(abgr, {static_cast<const Uint32*>(source->pixels), source->pitch, 16, 16}, all,
                                  {0, 0, 16, 16}, none));
  SDL_FreeSurface(abgr);
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(out);
  SDL_FreeSurface(source);
}

}  // namespace
