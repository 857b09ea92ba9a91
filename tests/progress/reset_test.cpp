/*
 * Runs the reset components and compares progress in its two places, the records in memory and the
 * store. Without a SaveSystem the totals keep their values; with one they are summed again from
 * the zeroed flags, and the store receives them a tick later.
 */
#include <gtest/gtest.h>

#include "progress/reset_levels.h"
#include "tests/support/fresh_progress.h"

using namespace of;
using of::test::TestWorld;

namespace {
class Reset : public of::test::FreshProgress {
 protected:
  // HighScore is set separately because it is not among the progress keys.
  void fillEverything(Store& store) {
    for (auto& k : allProgressKeys()) store.set(k.key, k.key == "tutorial" ? 1 : 5);
    store.set("HighScore", 77);
  }
};
}  // namespace

TEST_F(Reset, ZeroesCountersAndFlagsAndLeavesTotalsTutorialAndHighScore) {
  TestWorld w;
  fillEverything(w.store());
  w.loadJson(R"({"format": 1, "objects": [{"name": "Reset", "components": {"ResetLevels": {}}}]})");
  // This scene has no SaveSystem to load the store, so the test copies each value into its record.
  for (auto& k : allProgressKeys()) k.set(w.store().get(k.key));
  ASSERT_TRUE(w.world().callOperation(w.get<ResetLevels>("/Reset"), "OnClickResetButton"));
  for (auto& g : kGalaxies) {
    EXPECT_EQ(g.counter.get(), 0);
    EXPECT_EQ(w.store().get(g.counter.key, -1), 0);
    EXPECT_EQ(g.stars.get(), 5);
    EXPECT_EQ(w.store().get(g.stars.key, -1), 5);
    for (auto& f : g.flags) {
      EXPECT_EQ(f.get(), 0);
      EXPECT_EQ(w.store().get(f.key, -1), 0);
    }
  }
  EXPECT_EQ(Data::AllStars, 5);
  EXPECT_EQ(Data::tutorial, 1);
  EXPECT_EQ(w.store().get("tutorial", -1), 1);
  EXPECT_EQ(w.store().get("HighScore", -1), 77);
}

TEST_F(Reset, WithASaveSystemTheTotalsFollowInOneTickAndTheStoreInTwo) {
  TestWorld w;
  fillEverything(w.store());
  w.loadJson(R"({"format": 1, "objects": [{"name": "Save", "components": {"SaveSystem": {}}},
                                          {"name": "Reset", "components": {"ResetLevels": {}}}]})");
  // The first tick stores the loaded total of 5 and sums the flags to 200; the second stores that
  // 200.
  w.step(2);
  EXPECT_EQ(Data::AllStars, 200);  // forty flags of 5
  w.get<ResetLevels>("/Reset").OnClickResetButton();
  w.step();
  EXPECT_EQ(Data::AllStars, 0);
  // The tick stores totals before summing them, so the store still holds the old 200 here.
  EXPECT_EQ(w.store().get("AllStars", -1), 200);
  w.step();
  EXPECT_EQ(w.store().get("AllStars", -1), 0);
  EXPECT_EQ(w.store().get("MWStars", -1), 0);
}

TEST_F(Reset, ResetStarsChangesNothing) {
  TestWorld w;
  fillEverything(w.store());
  // Records hold 3 while the store holds 5 (tutorial 1), so a copy in either direction would show.
  for (auto& k : allProgressKeys()) k.set(3);
  w.loadJson(R"({"format": 1, "objects": [{"name": "Reset", "components": {"ResetStars": {}}}]})");
  auto before = w.store().sorted();
  ASSERT_TRUE(w.world().callOperation(w.get<ResetStars>("/Reset"), "RestartStarsValues"));
  w.step(2);
  EXPECT_EQ(w.store().sorted(), before);
  for (auto& k : allProgressKeys()) EXPECT_EQ(k.get(), 3) << k.key;
}
