// Two faces per font file, each set to a size as labels ask for it: a label drawn after labels of
// other sizes is the very label a face opened at its size draws, and labels changing at two sizes
// keep a face each. A label's texture is its ink alone, the very
// pixels SDL_ttf renders there, whether it is made at once or from a label rendered ahead.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/font_finder.h"
#include "platform/sdl/text_cache.h"
#include "tests/support/software_target.h"

namespace {

struct Target : of::test::SoftwareTarget {
  Target() : SoftwareTarget(400, 200) {}
  // The texture's own pixels (the software renderer keeps them readable).
  std::vector<Uint32> texelsOf(SDL_Texture* t, int w, int h) {
    void* pixels = nullptr;
    int pitch = 0;
    std::vector<Uint32> out;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return out;
    for (int y = 0; y < h; ++y) {
      const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels) + y * pitch);
      out.insert(out.end(), row, row + w);
    }
    SDL_UnlockTexture(t);
    return out;
  }
  // The label copied onto black, row by row.
  std::vector<Uint8> pixelsOf(const of::sdl::TextCache::Label& label) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_Rect dst{label.ink.x, label.ink.y, label.ink.w, label.ink.h};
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

// What a label asks of the cache before the one compared: drawn at once, or rendered ahead.
struct Step {
  Ask ask;
  bool ahead;
};

void run(of::sdl::TextCache& text, const std::vector<Step>& steps) {
  const SDL_Color white{255, 255, 255, 255};
  for (const Step& s : steps) {
    if (s.ahead) text.renderAhead(s.ask.text, s.ask.px, s.ask.bold, s.ask.wrap, 1, white);
    else text.get(s.ask.text, s.ask.px, s.ask.bold, s.ask.wrap, 1, white);
  }
}

TEST(TextCache, LabelsChangingAtTwoSizesKeepAFaceEach) {
  // A score at 34 and its system's name at 29 change together, after two labels were rendered
  // ahead at other sizes (which opened the second face).
  const std::vector<Step> before = {{{"GAME OVER", 45, true, 430}, true},
                                    {{"PAUSED", 48, true, 430}, true},
                                    {{"0", 34, true, 130}, false},
                                    {{"SYSTEM 1", 29, true, 230}, false},
                                    {{"1", 34, true, 130}, false},
                                    {{"SYSTEM 2", 29, true, 230}, false}};
  const SDL_Color white{255, 255, 255, 255};
  Target a, b;
  ASSERT_NE(a.renderer, nullptr) << SDL_GetError();
  ASSERT_NE(b.renderer, nullptr) << SDL_GetError();
  of::sdl::TextCache kept(a.renderer), fresh(b.renderer);
  if (!kept.available()) GTEST_SKIP() << "no font on this machine";
  run(kept, before);
  EXPECT_EQ(kept.faceSizes(true), (std::vector<int>{29, 34})) << "each size kept its face";
  EXPECT_TRUE(kept.faceSizes(false).empty()) << "no regular label was asked for";
  // A, B, then A again: the label at A is the one a face opened at A renders.
  auto got = kept.get("2", 34, true, 130, 1, white);
  auto want = fresh.get("2", 34, true, 130, 1, white);
  ASSERT_NE(got.texture, nullptr);
  ASSERT_NE(want.texture, nullptr);
  EXPECT_EQ(got.w, want.w);
  EXPECT_EQ(got.h, want.h);
  EXPECT_TRUE(SDL_RectEquals(&got.ink, &want.ink));
  EXPECT_TRUE(a.pixelsOf(got) == b.pixelsOf(want));
  EXPECT_EQ(kept.faceSizes(true), (std::vector<int>{34, 29}));
  // A label rendered ahead at a third size takes the face drawn least lately, and leaves the
  // one drawn last at its size.
  kept.renderAhead("RESUME", 27, true, 200, 1, white);
  EXPECT_EQ(kept.faceSizes(true), (std::vector<int>{34, 27}));
}

TEST(TextCache, OnlyALabelRenderedAheadOpensASecondFace) {
  // Opening a face costs as much as rendering a label: a label drawn at once takes the face
  // there is, and at most two faces of a file are open.
  struct Case {
    std::vector<Step> steps;
    std::vector<int> bold, regular;  // the sizes the faces are set to after them, sorted
  };
  const std::vector<Case> cases = {
      {{{{"MW", 13, true, 0}, false}, {{"AND", 30, true, 0}, false}, {{"BE", 21, true, 0}, false}}, {21}, {}},
      {{{{"MW", 13, true, 0}, false}, {{"RESET", 27, true, 0}, true}, {{"BE", 21, true, 0}, false}}, {13, 21}, {}},
      {{{{"RESET", 27, true, 0}, true}, {{"QUIT", 28, true, 0}, true}, {{"STAY", 29, true, 0}, true}}, {28, 29}, {}},
      {{{{"MW", 13, true, 0}, false}, {{"MW", 13, false, 0}, true}, {{"AND", 30, false, 0}, true}}, {13}, {13, 30}},
  };
  for (size_t c = 0; c < cases.size(); ++c) {
    Target t;
    ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
    of::sdl::TextCache text(t.renderer);
    if (!text.available()) GTEST_SKIP() << "no font on this machine";
    run(text, cases[c].steps);
    std::vector<int> bold = text.faceSizes(true), regular = text.faceSizes(false);
    std::sort(bold.begin(), bold.end());
    std::sort(regular.begin(), regular.end());
    EXPECT_EQ(bold, cases[c].bold) << "case " << c;
    EXPECT_EQ(regular, cases[c].regular) << "case " << c;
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

struct Drawn {
  std::string text;
  int px;
  bool bold;
  int wrap;
  int align;
  SDL_Color color;
};

// Each case against SDL_ttf itself: the box is SDL_ttf's surface, the texture its pixels over
// the ink box and nothing but clear pixels outside it.
const std::vector<Drawn> kDrawn = {
    {"ORBIT FLING", 48, true, 0, 1, {255, 255, 255, 255}},
    {"1 / 10 stars in MILKY WAY", 20, true, 0, 1, {255, 211, 106, 255}},
    {"finish in under 40 s for the star", 17, false, 380, 1, {150, 170, 230, 255}},
    {"Ten systems to learn the fling. Press, drag and let go.", 17, false, 200, 0, {10, 200, 90, 255}},
    {"Ten systems to learn the fling. Press, drag and let go.", 17, false, 200, 2, {10, 200, 90, 255}},
    {"  spaced  ", 24, false, 300, 1, {255, 255, 255, 255}},
    {"Ag\nqj", 30, true, 260, 1, {1, 2, 3, 255}},
};

TEST(TextCache, ALabelsTextureIsTheInkSdlTtfRenders) {
  Target t;
  ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
  of::sdl::TextCache text(t.renderer);
  if (!text.available()) GTEST_SKIP() << "no font on this machine";
  for (const Drawn& d : kDrawn) {
    TTF_Font* f = TTF_OpenFont(of::sdl::findFont(d.bold).c_str(), d.px);
    ASSERT_NE(f, nullptr) << TTF_GetError();
    TTF_SetFontWrappedAlign(f, d.align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                            : d.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* s = d.wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, d.text.c_str(), d.color, d.wrap)
                                : TTF_RenderUTF8_Blended(f, d.text.c_str(), d.color);
    TTF_CloseFont(f);
    ASSERT_NE(s, nullptr) << TTF_GetError();
    ASSERT_EQ(s->format->format, SDL_PIXELFORMAT_ARGB8888);
    auto label = text.get(d.text, d.px, d.bold, d.wrap, d.align, d.color);
    EXPECT_EQ(label.w, s->w) << d.text;
    EXPECT_EQ(label.h, s->h) << d.text;
    ASSERT_NE(label.texture, nullptr) << d.text;
    const SDL_Rect& ink = label.ink;
    ASSERT_TRUE(ink.x >= 0 && ink.y >= 0 && ink.x + ink.w <= s->w && ink.y + ink.h <= s->h) << d.text;
    std::vector<Uint32> texels = t.texelsOf(label.texture, ink.w, ink.h);
    ASSERT_EQ(texels.size(), static_cast<size_t>(ink.w) * ink.h) << d.text;
    int outsideInk = 0, differing = 0;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x) {
        Uint32 want = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
        bool in = x >= ink.x && x < ink.x + ink.w && y >= ink.y && y < ink.y + ink.h;
        if (!in) outsideInk += (want >> 24) != 0;
        else differing += texels[static_cast<size_t>(y - ink.y) * ink.w + (x - ink.x)] != want;
      }
    EXPECT_EQ(outsideInk, 0) << d.text << ": ink left out of the texture";
    EXPECT_EQ(differing, 0) << d.text;
    if (d.wrap > 0) {
      EXPECT_LT(ink.w, s->w) << d.text << ": the wrap width's clear columns are left out";
    }
    EXPECT_LT(ink.h, s->h) << d.text << ": so are the line's clear rows";
    SDL_FreeSurface(s);
  }
}

TEST(TextCache, TextWithoutInkHasABoxAndNoTexture) {
  Target t;
  ASSERT_NE(t.renderer, nullptr) << SDL_GetError();
  of::sdl::TextCache text(t.renderer);
  if (!text.available()) GTEST_SKIP() << "no font on this machine";
  auto label = text.get("   ", 30, false, 0, 1, {255, 255, 255, 255});
  EXPECT_GT(label.w, 0);
  EXPECT_GT(label.h, 0);
  EXPECT_EQ(label.texture, nullptr);
}

TEST(TextCache, ALabelRenderedAheadIsMadeATextureWhenDrawnWithoutRenderingAgain) {
  Target a, b;
  ASSERT_NE(a.renderer, nullptr) << SDL_GetError();
  of::sdl::TextCache ahead(a.renderer), atOnce(b.renderer);
  if (!ahead.available()) GTEST_SKIP() << "no font on this machine";
  const SDL_Color gold{255, 211, 106, 255};
  const std::string won = "finish in under 40 s for the star";
  ahead.renderAhead(won, 17, false, 380, 1, gold);
  EXPECT_EQ(ahead.renderedThisFrame(), 1);
  EXPECT_TRUE(ahead.has(won, 17, false, 380, 1, gold));
  EXPECT_FALSE(ahead.has(won, 17, false, 380, 1, {255, 255, 255, 255})) << "another colour is another label";
  ahead.endFrame();
  auto shown = ahead.get(won, 17, false, 380, 1, gold);
  EXPECT_EQ(ahead.renderedThisFrame(), 0) << "its coverage was kept";
  auto want = atOnce.get(won, 17, false, 380, 1, gold);
  ASSERT_NE(shown.texture, nullptr);
  ASSERT_NE(want.texture, nullptr);
  EXPECT_EQ(shown.w, want.w);
  EXPECT_EQ(shown.h, want.h);
  EXPECT_TRUE(SDL_RectEquals(&shown.ink, &want.ink));
  EXPECT_TRUE(a.pixelsOf(shown) == b.pixelsOf(want));
}

}  // namespace
