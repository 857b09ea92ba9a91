/*
 * Runs the four recorder classes beside a LastPlanet and checks how completing a level moves their
 * progress counters and stored keys. Each test builds a small scene as text and steps once so the
 * recorder loads and writes its counter. Most then touch the LastPlanet, and one more step lets
 * the recorder take the larger of counter and level. The counters are globals that outlive a
 * TestWorld, so a test that runs several worlds must zero them in between.
 */
#include <gtest/gtest.h>

#include "campaign/level_recorder.h"
#include "tests/support/fresh_progress.h"

using namespace of;
using of::test::TestWorld;

namespace {

// The LastPlanet has to stay listed ahead of the recorder, because the unload test relies on it
// being destroyed first.
std::string recorderScene(const std::string& cls, int level) {
  return R"({"format": 1, "objects": [
    {"name": "Last", "components": {"LastPlanet": {}}},
    {"name": "Recorder", "components": {")" + cls + R"(": {"lastPlanet": "/Last", "Level": )" + std::to_string(level) +
         "}}}]}";
}

struct RecorderCase {
  const char* cls;
  const char* key;
  // A stored 5 with level 3 stays 5, while a stored 2 with level 7 becomes 7.
  int stored;  // -1: no key stored yet
  int level;
  int expected;
};

class Recorders : public of::test::FreshProgress, public ::testing::WithParamInterface<RecorderCase> {};

}  // namespace

TEST_P(Recorders, CounterBecomesTheLargerOfCounterAndLevel) {
  const RecorderCase& c = GetParam();
  TestWorld w;
  // The key has to be in the store before the scene loads, since the recorder takes its counter
  // from there when it starts.
  if (c.stored >= 0) w.store().set(c.key, c.stored);
  w.loadJson(recorderScene(c.cls, c.level));
  w.step();
  const ProgressKey* counter = findProgressKey(c.key);
  EXPECT_EQ(counter->get(), c.stored >= 0 ? c.stored : 0);  // loaded at start
  // The default of -1 tells a missing key from a stored 0, so a case with no stored key passes
  // only if the recorder has written its 0.
  EXPECT_EQ(w.store().get(c.key, -1), counter->get());      // and written before completion
  w.get<LastPlanet>("/Last").onContactBegin(w.obj("/Last"));
  w.step();
  EXPECT_EQ(counter->get(), c.expected);
  EXPECT_EQ(w.store().get(c.key, -1), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Recorders,
                         ::testing::Values(RecorderCase{"Level_ID", "ValueLevels", -1, 2, 2},
                                           RecorderCase{"Level_ID", "ValueLevels", 5, 3, 5},
                                           RecorderCase{"LID_AND", "ValueLevelsAND", 3, 3, 3},
                                           RecorderCase{"LID_BE", "ValueLevelsBE", 2, 7, 7},
                                           RecorderCase{"LID_BOD", "ValueLevelsBOD", -1, 10, 10},
                                           RecorderCase{"LID_BOD", "ValueLevelsBOD", 4, 0, 4}));

class Recorder : public of::test::FreshProgress {};

TEST_F(Recorder, EachClassMovesOnlyItsOwnCounter) {
  const char* classes[] = {"Level_ID", "LID_AND", "LID_BE", "LID_BOD"};
  for (int g = 0; g < kGalaxyCount; ++g) {
    zeroProgressRecords();
    TestWorld w;
    w.loadJson(recorderScene(classes[g], 6));
    w.step();
    w.get<LastPlanet>("/Last").onContactBegin(w.obj("/Last"));
    w.step();
    // The class list must follow the galaxy order: for g = 1 only galaxy 1 may read 6 and the
    // other counters must still be 0.
    for (int h = 0; h < kGalaxyCount; ++h) EXPECT_EQ(galaxyKeys(h).counter.get(), h == g ? 6 : 0) << classes[g];
    EXPECT_EQ(w.store().size(), 1u) << classes[g];
  }
}

TEST_F(Recorder, KeyIsRewrittenEveryFrameWithTheRecord) {
  TestWorld w;
  w.loadJson(recorderScene("LID_AND", 4));
  w.step();
  Data::ValueLevelsAND = 8;
  // With the key gone, an 8 can only come from a write in the next frame; the level is 4 and was
  // never completed.
  w.store().erase("ValueLevelsAND");
  w.step();
  EXPECT_EQ(w.store().get("ValueLevelsAND", -1), 8);
}

TEST_F(Recorder, DestroyingTheRecorderClearsLevelComplete) {
  TestWorld w;
  w.loadJson(recorderScene("Level_ID", 2));
  w.step();
  auto& last = w.get<LastPlanet>("/Last");
  last.onContactBegin(w.obj("/Last"));
  w.step();
  ASSERT_TRUE(last.LevelComplete);
  w.world().destroy(w.obj("/Recorder"));
  w.step();
  EXPECT_FALSE(last.LevelComplete);
}

TEST_F(Recorder, LastPlanetAlreadyGoneAtUnloadIsLeftAlone) {
  // The LastPlanet comes first in the scene, so the unload destroys it before the recorder.
  TestWorld w;
  w.loadJson(recorderScene("Level_ID", 2));
  w.step();
  w.get<LastPlanet>("/Last").onContactBegin(w.obj("/Last"));
  w.step();
  // Clearing here leaves only what the unload and the next load log, so a recorder complaining
  // about the destroyed planet would show.
  w.log().clear();
  w.loadJson(R"({"format": 1, "objects": [{"name": "Next"}]})");
  EXPECT_EQ(w.log().lines().size(), 0u);
  EXPECT_EQ(Data::ValueLevels, 2);
}
