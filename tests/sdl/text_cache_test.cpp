// One face per font file set to each size in turn: a label drawn after labels of other sizes is
// the very label a face opened at its size draws.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/text_cache.h"
#include "tests/support/software_target.h"

namespace {

struct Target : of::test::SoftwareTarget {
  Target() : SoftwareTarget(400, 200) {}
  // The label copied onto black, row by row.
  std::vector<Uint8> pixelsOf(const of::sdl::TextCache::Label& label) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect dst{0, 0, label.w, label.h};
    SDL_RenderCopy(renderer, label.texture, nullptr, &dst);
    SDL_RenderPresent(renderer);
    std::vector<Uint8> out;
    for (int y = 0; y < surface->h; ++y) {
      const Uint8* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
      out.insert(out.end(), row, row + surface->w * 4);
    }
    return out;
  }
};

struct Ask {
  std::string text;
  int px;
  bool bold;
  int wrap;
};

TEST(TextCache, ALabelAfterOtherSizesIsTheLabelOfAFaceOpenedAtItsSize) {
  const SDL_Color white{255, 255, 255, 255};
  // Each case: labels drawn first at other sizes (and the other face), then the one compared.
  const std::vector<std::vector<Ask>> before = {
      {},
      {{"ORBIT FLING", 48, true, 0}, {"reset progress", 14, false, 0}},
      {{"MW", 12, true, 0}, {"Ten systems to learn the fling.", 17, false, 300}, {"AND", 30, true, 0}},
  };
  const std::vector<Ask> compared = {{"MILKY WAY", 30, true, 0}, {"Our home: a barred spiral", 17, false, 200}};
  for (size_t c = 0; c < before.size(); ++c)
    for (const Ask& last : compared) {
      Target a, b;
      ASSERT_NE(a.renderer, nullptr) << SDL_GetError();
      ASSERT_NE(b.renderer, nullptr) << SDL_GetError();
      of::sdl::TextCache switched(a.renderer), fresh(b.renderer);
      if (!switched.available()) GTEST_SKIP() << "no font on this machine";
      for (const Ask& ask : before[c]) switched.get(ask.text, ask.px, ask.bold, ask.wrap, 1, white);
      auto got = switched.get(last.text, last.px, last.bold, last.wrap, 1, white);
      auto want = fresh.get(last.text, last.px, last.bold, last.wrap, 1, white);
      ASSERT_NE(got.texture, nullptr) << last.text;
      ASSERT_NE(want.texture, nullptr) << last.text;
      EXPECT_EQ(got.w, want.w) << "case " << c << ": " << last.text;
      EXPECT_EQ(got.h, want.h) << "case " << c << ": " << last.text;
      EXPECT_TRUE(a.pixelsOf(got) == b.pixelsOf(want)) << "case " << c << ": " << last.text;
    }
}

TEST(TextCache, SizesAreTheSizesAsked) {
  Target t;
  ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
  of::sdl::TextCache text(t.renderer);
  if (!text.available()) GTEST_SKIP() << "no font on this machine";
  const SDL_Color white{255, 255, 255, 255};
  int small = text.get("ENTER", 16, true, 0, 1, white).h;
  int large = text.get("ENTER!", 32, true, 0, 1, white).h;
  int smallAgain = text.get("ENTER?", 16, true, 0, 1, white).h;
  EXPECT_GT(large, small * 3 / 2) << "the face was set to the larger size";
  EXPECT_EQ(smallAgain, small) << "and back to the smaller one";
}

}  // namespace
