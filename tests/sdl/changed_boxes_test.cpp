// The boxes a frame is drawn again in: every changed pixel in exactly one of them, none in two
// (a pixel drawn twice would blend twice), and separate changes kept apart rather than joined
// into one box that spans the screen between them.
#include "platform/sdl/changed_boxes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kSide = 400;  // every case lies inside a square of this side

struct Coverage {
  std::vector<int> marked, boxed;
};

Coverage cover(const std::vector<SDL_Rect>& marks, const std::vector<SDL_Rect>& boxes) {
  Coverage c{std::vector<int>(kSide * kSide, 0), std::vector<int>(kSide * kSide, 0)};
  auto paint = [](std::vector<int>& grid, const SDL_Rect& r) {
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) ++grid[static_cast<size_t>(y * kSide + x)];
  };
  for (const SDL_Rect& r : marks) paint(c.marked, r);
  for (const SDL_Rect& r : boxes) paint(c.boxed, r);
  return c;
}

struct Case {
  std::string name;
  std::vector<SDL_Rect> marks;
  size_t boxes;                // how many boxes are drawn (0: not checked)
  long long mostExtraPixels;   // pixels drawn that no mark covers, at most
};

TEST(ChangedBoxes, CoverEveryMarkOnceAndJoinOnlyWhereItWastesLittle) {
  const Case cases[] = {
      {"one", {{10, 10, 50, 40}}, 1, 0},
      {"a body shrinking in place: where it was and where it is", {{100, 100, 217, 217}, {133, 133, 150, 150}}, 1, 0},
      {"far apart", {{0, 0, 40, 40}, {300, 300, 40, 40}}, 2, 0},
      {"side by side, their bounding box wastes nothing", {{0, 0, 40, 40}, {40, 0, 40, 40}}, 1, 0},
      {"a gap the slack takes in", {{0, 0, 100, 40}, {110, 0, 100, 40}}, 1, 400},
      {"a step the slack does not take in", {{0, 0, 100, 40}, {100, 20, 100, 40}}, 2, 0},
      {"a cross: overlapping, joined they would take in four corners", {{150, 0, 60, 400}, {0, 150, 400, 60}}, 3, 0},
      {"a chain of bodies each overlapping the next, corner to corner",
       {{0, 0, 100, 100}, {90, 90, 100, 100}, {180, 180, 100, 100}, {270, 270, 100, 100}},
       0,
       0},
      {"a ring round a large body each of them overlaps",
       {{120, 120, 160, 160}, {90, 90, 60, 60}, {250, 90, 60, 60}, {90, 250, 60, 60}, {250, 250, 60, 60}},
       0,
       0},
      {"empty ones left out", {{5, 5, 0, 30}, {5, 5, 30, -1}, {200, 200, 10, 10}}, 1, 0},
      {"the same box twice", {{30, 30, 70, 70}, {30, 30, 70, 70}}, 1, 0},
  };
  for (const Case& c : cases) {
    of::sdl::ChangedBoxes changed;
    changed.clear();
    for (const SDL_Rect& r : c.marks) changed.mark(r);
    const std::vector<SDL_Rect> boxes = changed.boxes();
    std::vector<SDL_Rect> nonEmpty;
    for (const SDL_Rect& r : c.marks)
      if (r.w > 0 && r.h > 0) nonEmpty.push_back(r);
    Coverage cov = cover(nonEmpty, boxes);
    long long extra = 0;
    for (size_t i = 0; i < cov.marked.size(); ++i) {
      ASSERT_LE(cov.boxed[i], 1) << c.name << ": a pixel in two boxes at " << i % kSide << ", " << i / kSide;
      if (cov.marked[i] > 0) {
        ASSERT_EQ(cov.boxed[i], 1) << c.name << ": a marked pixel left out at " << i % kSide << ", " << i / kSide;
      }
      if (cov.marked[i] == 0 && cov.boxed[i] == 1) ++extra;
    }
    EXPECT_LE(extra, c.mostExtraPixels) << c.name;
    for (const SDL_Rect& b : boxes) EXPECT_TRUE(b.w > 0 && b.h > 0) << c.name << ": an empty box";
    if (c.boxes) {
      EXPECT_EQ(boxes.size(), c.boxes) << c.name;
    }
  }
}

TEST(ChangedBoxes, FourteenScatteredBodiesStayFourteenBoxes) {
  // The opening of endless: hazards scattered over the screen shrink in, each marking where it
  // was and where it is; joined into the box that spans them they would be most of the screen.
  of::sdl::ChangedBoxes changed;
  long long marked = 0;
  for (int k = 0; k < 14; ++k) {
    const int x = (k % 4) * 100 + (k / 4) * 7, y = (k / 4) * 100 + (k % 4) * 9;
    changed.mark({x, y, 60, 60});
    changed.mark({x + 5, y + 5, 50, 50});
    marked += 60 * 60;
  }
  const std::vector<SDL_Rect>& boxes = changed.boxes();
  long long drawn = 0;
  for (const SDL_Rect& b : boxes) drawn += static_cast<long long>(b.w) * b.h;
  EXPECT_EQ(boxes.size(), 14u);
  EXPECT_EQ(drawn, marked);
}

TEST(ChangedBoxes, ClearStartsAFreshFrame) {
  of::sdl::ChangedBoxes changed;
  changed.mark({0, 0, 10, 10});
  ASSERT_EQ(changed.boxes().size(), 1u);
  changed.clear();
  EXPECT_TRUE(changed.boxes().empty());
  changed.mark({20, 20, 5, 5});
  ASSERT_EQ(changed.boxes().size(), 1u);
  EXPECT_EQ(changed.boxes()[0].x, 20);
}

}  // namespace
