// The painter shades one part of a round body and mirrors it (across the diagonal, into all
// eight octants) and leaves the pixels past its reach as one fill: every byte must still be the
// look shaded pixel by pixel.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/cpu_painter.h"

namespace {

using of::Color;
using of::sdl::RoundKind;
using of::sdl::RoundLook;

// Packs a colour into the 0xAARRGGBB layout of ARGB8888, for comparison with a painted pixel. Each
// channel is clamped first, so a value outside 0 to 1 can't spill into its neighbour, and adding
// 0.5 makes the cast round to nearest: 0.38 gives 96.9 + 0.5 and is stored as 97.
Uint32 argbOf(Color c) {
  auto ch = [](float v) { return static_cast<Uint32>(static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)); };
  return ch(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

// The pitch counts bytes and may be more than the width times four, so the row offset is added
// before the cast to 32-bit pixels. This holds only for surfaces of four bytes a pixel, and x and
// y must be inside the picture.
Uint32 at(SDL_Surface* s, int x, int y) {
  return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

struct Case {
  const char* name;
  RoundLook look;
};

TEST(CpuPainter, RoundBodiesAreTheLookShadedPixelByPixel) {
  const Color sun{1, 0.83f, 0.42f, 1}, corona{1, 0.69f, 0.23f, 0.38f}, violet{0.71f, 0.55f, 1, 1};
  const Case cases[] = {
      {"planet with a halo", {RoundKind::Planet, 37, 25.75f, violet, {0.78f, 0.63f, 1, 0.38f}}},
      {"planet, half-pixel radius", {RoundKind::Planet, 6.5f, 1.5f, violet, violet}},
      {"sun", {RoundKind::Sun, 48, 57.5f, sun, corona}},
      {"disc without a halo", {RoundKind::Disc, 20.5f, 0, {0.8f, 0.15f, 0.23f, 1}, {1, 0.19f, 0.28f, 1}}},
      {"translucent disc", {RoundKind::Disc, 9, 4, {0.3f, 0.9f, 0.5f, 0.5f}, {0.3f, 0.9f, 0.5f, 0.2f}}},
      {"halo", {RoundKind::Halo, 40, 28, {1, 1, 1, 1}, {1, 0.19f, 0.28f, 0.44f}}},
      {"wide faint ring", {RoundKind::Ring, 58, 33.25f, {0.36f, 1, 0.54f, 0.19f}, {0.36f, 1, 0.54f, 0.19f}}},
      {"thin ring", {RoundKind::Ring, 76, 3.75f, {0.35f, 0.69f, 1, 0.44f}, {0.35f, 0.69f, 1, 0.44f}}},
      {"ring thinner than a pixel", {RoundKind::Ring, 12, 0.5f, {1, 1, 1, 1}, {1, 1, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SDL_Surface* s = of::sdl::paintRound(c.look);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    ASSERT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    // The same centre serves both axes, so the picture is taken to be square. Pixels are sampled
    // at their middles: with a width of 80, columns 39 and 40 lie at -0.5 and +0.5, a mirrored
    // pair.
    const float centre = s->w * 0.5f;
    // Only a ring's band is shaded at all; elsewhere a ring's pixels are zero.
    const float bandHalf = std::max(c.look.glow, 1.0f) * 0.5f + 1.5f;
    // For the thin ring, 3.75 / 2 + 1.5 gives a half band of 3.375, so shading runs from 72.625 to
    // 79.375. A glow under one pixel counts as one: radius 12 gives 10 to 14. The inner edge stops
    // at zero because it is squared below, where a negative edge would cut a hole in the middle.
    const float inner = std::max(0.0f, c.look.radius - bandHalf), outer = c.look.radius + bandHalf;
    int wrong = 0, visible = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        float dx = x + 0.5f - centre, dy = y + 0.5f - centre, d2 = dx * dx + dy * dy;
        bool shaded = c.look.kind != RoundKind::Ring || (d2 >= inner * inner && d2 <= outer * outer);
        Uint32 want = shaded ? argbOf(of::sdl::shadeRound(c.look, dx, dy)) : 0;
        visible += (at(s, x, y) >> 24) != 0;
        // The count goes up only on a mismatch, since && skips the increment otherwise. Just the
        // first three are printed, but all of them are counted for the check after the loops.
        if (at(s, x, y) != want && wrong++ < 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << at(s, x, y) << " instead of " << want;
      }
    EXPECT_EQ(wrong, 0);
    // A blank picture could match a look that shades to nothing, so something must also show.
    EXPECT_GT(visible, 0);
    SDL_FreeSurface(s);
  }
}

TEST(CpuPainter, PaintedAShareAtATimeIsThePicturePaintedAtOnce) {
  const RoundLook looks[] = {{RoundKind::Planet, 30, 7.5f, {0.71f, 0.55f, 1, 1}, {0.78f, 0.63f, 1, 0.38f}},
                             {RoundKind::Sun, 40, 48, {1, 0.83f, 0.42f, 1}, {1, 0.69f, 0.23f, 0.38f}},
                             {RoundKind::Ring, 50, 4, {0.35f, 0.69f, 1, 0.44f}, {0.35f, 0.69f, 1, 0.44f}}};
  for (const RoundLook& look : looks) {
    SDL_Surface* whole = of::sdl::paintRound(look);
    ASSERT_NE(whole, nullptr) << SDL_GetError();
    of::sdl::RoundPainter painter(look);
    // Starts at one to count the last call, which returns true and so never enters the loop body.
    int steps = 1;
    // The painter uses up the share it is given, which is why it is set back to 31 before each
    // further call.
    for (long share = 31; !painter.paint(share); share = 31) {
      EXPECT_LE(share, 0) << "a share stops only when spent";
      EXPECT_EQ(painter.take(), nullptr) << "nothing is handed over half painted";
      ++steps;
    }
    // Shows that the work really was split; a painter that finished in its first call would pass
    // the comparison below without testing anything.
    EXPECT_GT(steps, 5);
    SDL_Surface* stepped = painter.take();
    ASSERT_NE(stepped, nullptr);
    ASSERT_EQ(stepped->w, whole->w);
    ASSERT_EQ(stepped->w, of::sdl::roundPictureSize(look));
    int wrong = 0;
    for (int y = 0; y < whole->h; ++y)
      for (int x = 0; x < whole->w; ++x) wrong += at(whole, x, y) != at(stepped, x, y);
    EXPECT_EQ(wrong, 0) << static_cast<int>(look.kind);
    SDL_FreeSurface(whole);
    SDL_FreeSurface(stepped);
  }
}

TEST(CpuPainter, RoundedRectanglesAreTheLookShadedPixelByPixel) {
  struct Rect {
    int w, h;
    float radius;
  };
  const Color panel{0.05f, 0.08f, 0.19f, 0.91f};
  // The radii cover one just under the limit of half the shorter side (51 of 52), an ordinary one,
  // one below a pixel, and one beyond the limit.
  for (Rect r : {Rect{104, 104, 51}, Rect{40, 26, 6}, Rect{30, 12, 0.3f}, Rect{7, 50, 20}}) {
    SCOPED_TRACE(std::to_string(r.w) + "x" + std::to_string(r.h) + " r " + std::to_string(r.radius));
    SDL_Surface* s = of::sdl::paintRoundedRect(r.w, r.h, r.radius, panel);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    ASSERT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888));
    // The painter gets the radius as given and the expected shading gets the limited one, so the
    // painter has to apply the same limit itself. For 7 x 50 with radius 20 that is 3.5.
    const float radius = std::clamp(r.radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    int wrong = 0;
    for (int y = 0; y < r.h; ++y)
      for (int x = 0; x < r.w; ++x) {
        // Positions here are measured from the rectangle's corner, while shadeRound takes offsets
        // from the centre.
        Uint32 want = argbOf(of::sdl::shadeRoundedRect(static_cast<float>(r.w), static_cast<float>(r.h), radius, panel,
                                                       x + 0.5f, y + 0.5f));
        if (at(s, x, y) != want && wrong++ < 3)
          ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << at(s, x, y) << " instead of " << want;
      }
    EXPECT_EQ(wrong, 0);
    SDL_FreeSurface(s);
  }
}

}  // namespace
