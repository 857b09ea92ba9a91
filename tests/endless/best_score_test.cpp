// The best score: loaded at start, raised with the score, written to the store every tick.
#include "tests/endless/endless_fixture.h"

namespace of::test {
namespace {

using BestScoreTest = EndlessTest;

// Generates systems until the score reaches the wanted value, stepping one tick at a time.
void playUntilScore(TestWorld& w, EndlessModeSystem& sys, int score) {
  for (int tick = 0; tick < 10000 && sys.Score < score; ++tick) {
    sys.GenereteLevel = true;
    w.step();
  }
}

TEST_F(BestScoreTest, RunPassingTheStoredBestRaisesItInTheSameTick) {
  w.store().set("HighScore", 7);
  w.world().random().seed(8);
  load({.generateAtStart = false});
  w.step();
  EXPECT_EQ(EndlessModeSystem::HighScore, 7);
  EXPECT_EQ(text("/Canvas/Best"), "7");
  playUntilScore(w, sys(), 7);
  ASSERT_EQ(sys().Score, 7);
  EXPECT_EQ(EndlessModeSystem::HighScore, 7);
  // The generation that reaches 8; an empty draw holds the score back for a tick.
  sys().GenereteLevel = true;
  while (sys().Score == 7) {
    w.step();
    if (sys().Score == 7) {
      EXPECT_EQ(EndlessModeSystem::HighScore, 7);
      EXPECT_EQ(w.store().get("HighScore"), 7);
    }
  }
  EXPECT_EQ(sys().Score, 8);
  EXPECT_EQ(EndlessModeSystem::HighScore, 8);
  EXPECT_EQ(w.store().get("HighScore"), 8);
  EXPECT_EQ(text("/Canvas/Best"), "8");
}

TEST_F(BestScoreTest, LowerScoreLeavesTheBestWrittenEveryTick) {
  w.store().set("HighScore", 7);
  w.world().random().seed(9);
  load();
  playUntilScore(w, sys(), 3);
  for (int tick = 0; tick < 5; ++tick) {
    w.store().erase("HighScore");  // only a write in this tick can bring it back
    w.step();
    EXPECT_EQ(w.store().get("HighScore", -100), 7);
    EXPECT_EQ(EndlessModeSystem::HighScore, 7);
  }
  EXPECT_EQ(text("/Canvas/Best"), "7");
}

TEST_F(BestScoreTest, BestIsReadAgainAtEveryStartWithZeroWhenNothingIsStored) {
  EndlessModeSystem::HighScore = 12;  // left from an earlier run of this process
  load({.generateAtStart = false});
  w.step();
  EXPECT_EQ(EndlessModeSystem::HighScore, 0);
  EXPECT_EQ(w.store().get("HighScore", -1), 0);
}

TEST_F(BestScoreTest, BestOutlivesASceneLoadWithinTheProcess) {
  w.world().random().seed(4);
  load();
  playUntilScore(w, sys(), 2);
  ASSERT_EQ(EndlessModeSystem::HighScore, 2);
  load();
  w.step();
  EXPECT_EQ(sys().Score, 0);
  EXPECT_EQ(EndlessModeSystem::HighScore, 2);
  EXPECT_EQ(text("/Canvas/Best"), "2");
}

}  // namespace
}  // namespace of::test
