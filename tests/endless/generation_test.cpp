// The system generator: first system, difficulty tiers, the draws and the empty-system retry.
#include <algorithm>
#include <climits>

#include "endless/difficulty_table.h"
#include "tests/endless/endless_fixture.h"

namespace of::test {
namespace {

using GenerationTest = EndlessTest;

// The score starts at -1 and the first generation raises it to 0, while the label shows the score
// plus one. The twenty further ticks check that a system with planets is not generated again.
TEST_F(GenerationTest, FirstTickStartsSystemOneWithScoreZero) {
  w.world().random().seed(3);
  load();
  w.step();
  EXPECT_EQ(text("/Canvas/Level"), "SYSTEM 1");
  EXPECT_EQ(text("/Canvas/Score"), "0");
  EXPECT_EQ(text("/Canvas/Best"), "0");
  EXPECT_EQ(sys().Score, 0);
  EXPECT_FALSE(sys().GenereteLevel) << "this seed draws a system with planets at once";
  w.step(20);
  EXPECT_EQ(sys().Score, 0);
  EXPECT_EQ(text("/Canvas/Level"), "SYSTEM 1");
  // The first tier's limits are 2 and exclusive, so a count can be 0 or 1.
  EXPECT_LE(sys().Orbita1, 1);
  EXPECT_LE(sys().Orbita2, 1);
  EXPECT_LE(sys().Orbita3, 1);
}

// Without a request to generate, the score stays at -1. That score already selects the first tier,
// so the limits are ready before the first draw.
TEST_F(GenerationTest, StartSetsScoreBelowZeroUntilTheFirstSystem) {
  load({.generateAtStart = false});
  w.step(5);
  EXPECT_EQ(sys().Score, -1);
  EXPECT_EQ(sys().RangeOrbita2, 2);
  EXPECT_EQ(sys().SpeedRangeOrbita1, 130);
}

// Expected limits for one score. The tier test reads the ranges as the exclusive limits held by
// the system, while the draw test reads them as the highest count that can come up, which is one
// less.
struct TierCase {
  int score;
  int range1, range2, range3, speed;
};

// The scores stand on both sides of each tier border, such as 4 and 5 or 14 and 15. INT_MAX checks
// that the last tier has no upper end.
TEST_F(GenerationTest, TierFollowsTheScoreAtTheStartOfTheTick) {
  const TierCase cases[] = {{-1, 2, 2, 2, 130}, {4, 2, 2, 2, 130},  {5, 2, 4, 3, 150},  {14, 2, 4, 3, 150},
                            {15, 3, 5, 3, 180}, {19, 3, 5, 3, 180}, {20, 4, 5, 3, 200}, {24, 4, 5, 3, 200},
                            {25, 5, 5, 3, 250}, {40, 5, 5, 3, 250}, {INT_MAX, 5, 5, 3, 250}};
  load({.generateAtStart = false});
  // The start hook sets the score to -1, so it has to run before the test puts in its own scores.
  w.step();
  for (const TierCase& c : cases) {
    SCOPED_TRACE(c.score);
    sys().Score = c.score;
    w.step();
    EXPECT_EQ(sys().RangeOrbita1, c.range1);
    EXPECT_EQ(sys().RangeOrbita2, c.range2);
    EXPECT_EQ(sys().RangeOrbita3, c.range3);
    EXPECT_EQ(sys().SpeedRangeOrbita1, c.speed);
    EXPECT_EQ(sys().SpeedRangeOrbita2, c.speed);
    EXPECT_EQ(sys().SpeedRangeOrbita3, c.speed);
  }
}

// A score of -2 has no tier, so the limits of the last valid score stay: 4 and 200 from the score
// of 20.
TEST_F(GenerationTest, ScoreBelowMinusOneLeavesTheLimitsAlone) {
  EXPECT_FALSE(endlessTierFor(-2).has_value());
  load({.generateAtStart = false});
  w.step();
  sys().Score = 20;
  w.step();
  sys().Score = -2;
  w.step();
  EXPECT_EQ(sys().RangeOrbita1, 4);
  EXPECT_EQ(sys().SpeedRangeOrbita3, 200);
}

TEST_F(GenerationTest, GenerationUsesTheTierOfTheScoreBeforeItIsRaised) {
  // A score of 4 generates system 6 with the first tier, though the new score is 5.
  w.world().random().seed(11);
  load({.generateAtStart = false});
  w.step();
  // An empty draw leaves the request set, so the test asks again from a score of 4 until a system
  // with planets comes. The score has to be put back on each try, or the tier under test could
  // change.
  for (int tries = 0; tries < 200; ++tries) {
    sys().Score = 4;
    sys().GenereteLevel = true;
    w.step();
    if (!sys().GenereteLevel) break;
  }
  ASSERT_EQ(sys().Score, 5);
  EXPECT_EQ(text("/Canvas/Level"), "SYSTEM 6");
  EXPECT_EQ(text("/Canvas/Score"), "5");
  // Tells the two tiers apart: the second tier would allow counts up to 3 on orbit 2 and speeds
  // from -150 to 149.
  EXPECT_LE(sys().Orbita2, 1);
  EXPECT_GE(slot("1_1").moveSpeed, -130);
  EXPECT_LE(slot("1_1").moveSpeed, 129);
  w.step();  // the next tick moves the limits to the score's own tier
  EXPECT_EQ(sys().RangeOrbita2, 4);
}

// Starts with the ends the wrong way round, so the first value added becomes both the lowest and
// the highest.
struct Seen {
  int lo = INT_MAX, hi = INT_MIN;
  void add(int v) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
};

// Checks that both ends of each range are reached and never passed. The last tier has 500 possible
// speeds, from -250 to 249, so 3000 draws are likely but not certain to hit both ends. The fixed
// seed makes the result repeatable, and another seed, or a change in the order of the draws, may
// need more rounds.
TEST_F(GenerationTest, DrawsCoverTheirWholeRangeAndNothingMore) {
  // Per tier: the count and speed limits, both ends included.
  const TierCase tiers[] = {{0, 1, 1, 1, 130}, {5, 1, 3, 2, 150}, {15, 2, 4, 2, 180}, {20, 3, 4, 2, 200}, {30, 4, 4, 2, 250}};
  w.world().random().seed(20261223);
  load({.generateAtStart = false});
  w.step();
  const std::string orbitOne[] = {"1_1", "1_2", "1_3", "1_4", "1_5", "1_6"};
  const std::string orbitTwo[] = {"2_1", "2_2", "2_3", "2_4", "2_5", "2_6"};
  for (const TierCase& t : tiers) {
    SCOPED_TRACE(t.score);
    Seen count[3], speed[3];
    for (int g = 0; g < 3000; ++g) {
      // A generation that finds planets raises the score, so without this reset the rounds would
      // climb into the next tier.
      sys().Score = t.score;
      sys().GenereteLevel = true;
      w.step();
      count[0].add(sys().Orbita1);
      count[1].add(sys().Orbita2);
      count[2].add(sys().Orbita3);
      const float s1 = slot("1_1").moveSpeed, s2 = slot("2_1").moveSpeed, s3 = slot("3_1").moveSpeed;
      // One speed is drawn per orbit, and all its slots must share it or the ring would not turn
      // as a whole.
      for (const auto& s : orbitOne) ASSERT_EQ(slot(s).moveSpeed, s1);
      for (const auto& s : orbitTwo) ASSERT_EQ(slot(s).moveSpeed, s2);
      ASSERT_EQ(slot("3_2").moveSpeed, s3);
      // The conversion to int and back changes any fraction, so equality shows a whole number and
      // the casts below lose nothing.
      for (float s : {s1, s2, s3}) ASSERT_EQ(s, static_cast<float>(static_cast<int>(s))) << "not a whole number";
      speed[0].add(static_cast<int>(s1));
      speed[1].add(static_cast<int>(s2));
      speed[2].add(static_cast<int>(s3));
    }
    const int countHi[3] = {t.range1, t.range2, t.range3};
    for (int o = 0; o < 3; ++o) {
      EXPECT_EQ(count[o].lo, 0) << "orbit " << o + 1;
      EXPECT_EQ(count[o].hi, countHi[o]) << "orbit " << o + 1;
      EXPECT_EQ(speed[o].lo, -t.speed) << "orbit " << o + 1;
      EXPECT_EQ(speed[o].hi, t.speed - 1) << "orbit " << o + 1;
    }
  }
}

// Everything a generation must reset is first put in the wrong state: targets shown, the slot
// counter at 9 and the sun's animation requested.
TEST_F(GenerationTest, GenerationHidesTargetsResetsTheSlotAndShowsOccupiedRings) {
  w.world().random().seed(5);
  load({.generateAtStart = false});
  w.step();
  for (const std::string& s : endlessSlots()) w.obj(targetPath(s)).setActive(true);
  sys().Planet_ID = 9;
  w.get<StartSunAnimation>("/Sun").StartAnimation = true;
  // Stops at a system with planets, because an empty one would show no target and fail the count
  // below.
  for (int tries = 0; tries < 200; ++tries) {
    sys().GenereteLevel = true;
    w.step();
    if (!sys().GenereteLevel) break;
  }
  ASSERT_FALSE(sys().GenereteLevel);
  EXPECT_FALSE(w.get<StartSunAnimation>("/Sun").StartAnimation);
  EXPECT_EQ(w.active("/Rings/Ring1"), sys().Orbita1 != 0);
  EXPECT_EQ(w.active("/Rings/Ring2"), sys().Orbita2 != 0);
  EXPECT_EQ(w.active("/Rings/Ring3"), sys().Orbita3 != 0);
  // The generation tick hid every target; the first occupied slot has since shown its own.
  int shown = 0;
  for (const std::string& s : endlessSlots()) shown += w.active(targetPath(s));
  EXPECT_EQ(shown, 1);
  EXPECT_LT(sys().Planet_ID, 15);
}

// An empty draw writes the labels for the raised score, 4 and SYSTEM 5, but leaves the score at 3.
// The next try therefore reaches the same labels, and the player loses no system number.
TEST_F(GenerationTest, EmptySystemIsDrawnAgainWithTheSameScoreAndLabels) {
  w.world().random().seed(7);
  load({.generateAtStart = false});
  w.step();
  sys().Score = 3;
  bool sawRetry = false;
  for (int g = 0; g < 500 && !sawRetry; ++g) {
    sys().GenereteLevel = true;
    // A draw with planets raises the score to 4, so it is put back before the next one. At 3 the
    // first tier applies, where counts of 0 or 1 make an empty system common.
    sys().Score = 3;
    w.step();
    if (!sys().GenereteLevel) continue;
    sawRetry = true;
    EXPECT_EQ(sys().Score, 3);
    EXPECT_EQ(sys().Orbita1 + sys().Orbita2 + sys().Orbita3, 0);
    EXPECT_FALSE(w.active("/Rings/Ring1"));
    EXPECT_FALSE(w.active("/Rings/Ring2"));
    EXPECT_FALSE(w.active("/Rings/Ring3"));
    for (const std::string& s : endlessSlots()) EXPECT_FALSE(slot(s).PlanetActive) << s;
    EXPECT_EQ(text("/Canvas/Level"), "SYSTEM 5");
    EXPECT_EQ(text("/Canvas/Score"), "4");
    // The retry goes on, one generation per tick, from the same score and labels.
    for (int r = 0; r < 100 && sys().GenereteLevel; ++r) {
      w.step();
      EXPECT_EQ(text("/Canvas/Level"), "SYSTEM 5");
    }
    EXPECT_FALSE(sys().GenereteLevel);
    EXPECT_EQ(sys().Score, 4);
  }
  EXPECT_TRUE(sawRetry) << "no empty system drawn in 500 generations";
}

struct MappingCase {
  int orbita1, orbita2, orbita3;
  std::string occupied;  // one letter per slot in slot order, x for occupied
};

// A count picks a fixed pattern of places, not simply the first ones: 3 fills places 1, 5 and 6.
// Counts without a pattern, such as 5 or -1, or 3 on the two-place third orbit, fill nothing.
TEST_F(GenerationTest, CountsOccupyTheirSlotsEveryTick) {
  const MappingCase cases[] = {
      {0, 0, 0, "...... ...... .."}, {1, 0, 0, "x..... ...... .."}, {2, 0, 0, "xx.... ...... .."},
      {3, 0, 0, "x...xx ...... .."}, {4, 0, 0, "xxxx.. ...... .."}, {5, 0, 0, "...... ...... .."},
      {0, 3, 0, "...... x...xx .."}, {0, 4, 1, "...... xxxx.. x."}, {1, 2, 2, "x..... xx.... xx"},
      {-1, 0, 3, "...... ...... .."}};
  // At 15 no slot is current, so empty slots do not move the counter while the patterns are
  // checked.
  load({.generateAtStart = false, .planetId = 15});
  w.step();
  for (const MappingCase& c : cases) {
    sys().Orbita1 = c.orbita1;
    sys().Orbita2 = c.orbita2;
    sys().Orbita3 = c.orbita3;
    // Flips what the last case left, so a flag that the tick does not write shows up wrong
    // wherever two cases in a row agree.
    for (const std::string& s : endlessSlots()) slot(s).PlanetActive = !slot(s).PlanetActive;
    w.step();
    std::string got;
    for (size_t i = 0; i < endlessSlots().size(); ++i) {
      if (i == 6 || i == 12) got += ' ';
      got += slot(endlessSlots()[i]).PlanetActive ? 'x' : '.';
    }
    EXPECT_EQ(got, c.occupied) << c.orbita1 << " " << c.orbita2 << " " << c.orbita3;
    sys().Planet_ID = 15;
    // At 15 the pause before the next system is running. Setting its timer back keeps it from
    // ending and drawing new counts over those of the test.
    sys().Cronometro = 0;
  }
}

}  // namespace
}  // namespace of::test
