/*
 * Builds level select screens as JSON, runs them in a TestWorld and reads which levels are open
 * from the active state of locks and buttons. The counter starts in the store and is later changed
 * through the Data record. Levels only open while a scene lives, so a lowered counter shows once
 * the screen is loaded again. The last test follows a level button to the scene it loads.
 */
#include <gtest/gtest.h>

#include "progress/level_locks.h"
#include "tests/support/fresh_progress.h"

using namespace of;
using of::test::TestWorld;

namespace {

// Locks shown and buttons hidden, as the select screens place them.
std::string lockScene(const std::string& cls) {
  std::string objects, fields;
  // Level 1 has no lock or button here; it counts as open throughout.
  for (int k = 2; k <= 10; ++k) {
    std::string n = std::to_string(k);
    objects += R"({"name": "Lock)" + n + R"("}, {"name": "L)" + n + R"(", "active": false}, )";
    fields += R"("Lock)" + n + R"(": "/Lock)" + n + R"(", "L)" + n + R"(": "/L)" + n + R"(", )";
  }
  // Each generated entry ends in a comma, so an object and a field must follow. The 99 matches no
  // counter in the table, which proves the component replaces it.
  return R"({"format": 1, "objects": [)" + objects + R"({"name": "Select", "components": {")" + cls + R"(": {)" + fields +
         R"("ValorLevels": 99}}}]})";
}

// Returns the highest level whose button shows, or 1 if none does, and fails the test where a lock
// and its button disagree.
int openLevels(TestWorld& w) {
  int open = 1;
  for (int k = 2; k <= 10; ++k) {
    bool lockHidden = !w.active("/Lock" + std::to_string(k));
    bool buttonShown = w.active("/L" + std::to_string(k));
    EXPECT_EQ(lockHidden, buttonShown) << "level " << k;
    if (buttonShown) open = k;
  }
  return open;
}

struct LockCase {
  int counter;
  int open;
};
class Locks : public of::test::FreshProgress, public ::testing::WithParamInterface<LockCase> {};

}  // namespace

TEST_P(Locks, CounterOpensExactlyLevelsUpToItself) {
  const LockCase& c = GetParam();
  const char* classes[] = {"LevelsUnlockeds", "LU_AND", "LU_BE", "LU_BOD"};
  for (int g = 0; g < kGalaxyCount; ++g) {
    // Each galaxy starts from zeroed records, or values left by the previous pass could open
    // levels.
    zeroProgressRecords();
    TestWorld w;
    w.store().set(galaxyKeys(g).counter.key, c.counter);
    w.loadJson(lockScene(classes[g]));
    w.step();
    EXPECT_EQ(w.get<LevelLocks>("/Select").ValorLevels, c.counter) << classes[g];
    EXPECT_EQ(openLevels(w), c.open) << classes[g] << " with counter " << c.counter;
    // The fallback is -99 because -1 is itself a counter in the table.
    EXPECT_EQ(w.store().get(galaxyKeys(g).counter.key, -99), c.counter);
  }
}

// 10 opens everything, but 11 matches no level and leaves just level 1 open, like -1, 0 and 1.
INSTANTIATE_TEST_SUITE_P(Table, Locks,
                         ::testing::Values(LockCase{-1, 1}, LockCase{0, 1}, LockCase{1, 1}, LockCase{2, 2},
                                           LockCase{5, 5}, LockCase{10, 10}, LockCase{11, 1}));

class LockScreen : public of::test::FreshProgress {};

TEST_F(LockScreen, OnlyOpensWhileTheSceneLives) {
  TestWorld w;
  w.store().set("ValueLevelsBE", 4);
  w.loadJson(lockScene("LU_BE"));
  w.step();
  EXPECT_EQ(openLevels(w), 4);
  Data::ValueLevelsBE = 6;  // rises: the further levels open in the next tick
  w.step();
  EXPECT_EQ(openLevels(w), 6);
  Data::ValueLevelsBE = 0;  // a reset: what is open stays open
  w.step();
  EXPECT_EQ(openLevels(w), 6);
  EXPECT_EQ(w.store().get("ValueLevelsBE", -1), 0);
  w.loadJson(lockScene("LU_BE"));  // the screen loaded again
  w.step();
  EXPECT_EQ(openLevels(w), 1);
}

TEST_F(LockScreen, SelectLevelLoadsTheLevelsScene) {
  TestWorld w(TestWorld::fixturesRoot() / "campaign" / "two_scenes");
  w.loadScene("Menu");
  auto& button = w.world().addComponent<StarSystem>(w.obj("/Root"));
  button.Level = 1;
  ASSERT_TRUE(w.world().callOperation(button, "SelectLevel1"));
  w.step();
  EXPECT_EQ(w.world().activeSceneIndex(), 1);
  EXPECT_EQ(w.world().activeSceneName(), "Level1");
}
