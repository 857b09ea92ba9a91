#include <gtest/gtest.h>
#include <map>

#include "progress/save_system.h"
#include "tests/support/fresh_progress.h"

using namespace of;
using of::test::TestWorld;

namespace {
const char* kSaveScene = R"({"format": 1, "objects": [{"name": "Save", "components": {"SaveSystem": {}}}]})";
class SaveSystemTest : public of::test::FreshProgress {};
}  // namespace

TEST_F(SaveSystemTest, EmptyStoreLoadsZerosAndTheFirstTickWrites49Keys) {
  TestWorld w;
  w.loadJson(kSaveScene);
  w.step();
  EXPECT_EQ(w.store().size(), 49u);
  EXPECT_FALSE(w.store().has("tutorial"));
  for (auto& k : allProgressKeys()) {
    EXPECT_EQ(k.get(), 0) << k.key;
    if (k.key != "tutorial") {
      EXPECT_EQ(w.store().get(k.key, -1), 0) << k.key;
    }
  }
  EXPECT_FALSE(w.store().has("ValueLevelsMW"));
}

TEST_F(SaveSystemTest, LoadsEveryValueAndKeepsThoseWithoutAKey) {
  TestWorld w;
  w.store().set("tutorial", 1);
  w.store().set("ValueLevelsBE", 6);
  w.store().set("AND4", 1);
  w.store().set("AllStars", 12);
  Data::ValueLevelsBOD = 3;  // in memory only: no key, so the load keeps it
  Data2::BOD9 = 1;
  w.loadJson(kSaveScene);
  EXPECT_EQ(Data::tutorial, 0);  // nothing happens before the start hook
  w.step();
  EXPECT_EQ(Data::tutorial, 1);
  EXPECT_EQ(Data::ValueLevelsBE, 6);
  EXPECT_EQ(Data::ValueLevelsBOD, 3);
  EXPECT_EQ(Data2::AND4, 1);
  EXPECT_EQ(Data2::BOD9, 1);
  EXPECT_EQ(w.store().get("ValueLevelsBOD", -1), 3);
  EXPECT_EQ(w.store().get("BOD9", -1), 1);
  EXPECT_EQ(w.store().get("AllStars", -1), 12);  // as loaded: stored before the recomputation
  EXPECT_EQ(Data::AllStars, 2);
  EXPECT_EQ(Data::ANDStars, 1);
  EXPECT_EQ(Data::BODStars, 1);
}

TEST_F(SaveSystemTest, StoredTotalsLagTheFlagsByOneTick) {
  // "MWStars" holds 7 while only three MW flags are 1.
  TestWorld w;
  w.store().set("MWStars", 7);
  for (const char* k : {"MW1", "MW4", "MW10"}) w.store().set(k, 1);
  w.loadJson(kSaveScene);
  w.step();  // start hooks, then the first tick ...
  // ... which stored 7 and computed 3.
  EXPECT_EQ(w.store().get("MWStars", -1), 7);
  EXPECT_EQ(Data::MWStars, 3);
  w.step();
  EXPECT_EQ(w.store().get("MWStars", -1), 3);
  EXPECT_EQ(w.store().get("AllStars", -1), 3);
}

TEST_F(SaveSystemTest, ATotalPutBackToItsStoredValueIsSummedAgain) {
  // The first tick stored 7 and summed 3; 7 set again by hand matches what was stored, the
  // flags and the store are as written, yet the next tick still sums the flags.
  TestWorld w;
  w.store().set("MWStars", 7);
  for (const char* k : {"MW1", "MW4", "MW10"}) w.store().set(k, 1);
  w.loadJson(kSaveScene);
  w.step();
  ASSERT_EQ(Data::MWStars, 3);
  Data::MWStars = 7;
  w.get<SaveSystem>("/Save").update();
  EXPECT_EQ(Data::MWStars, 3);
  EXPECT_EQ(Data::AllStars, 3);
  w.get<SaveSystem>("/Save").update();
  EXPECT_EQ(w.store().get("MWStars", -1), 3);
}

TEST_F(SaveSystemTest, StoredTotalsBeforeTheFirstTickAreTheLoadedOnes) {
  TestWorld w;
  w.store().set("MWStars", 7);
  w.store().set("MW2", 1);
  w.loadJson(R"({"format": 1, "objects": [{"name": "Save", "active": false, "components": {"SaveSystem": {}}}]})");
  w.obj("/Save").setActive(true);
  auto& save = w.get<SaveSystem>("/Save");
  save.start();
  EXPECT_EQ(Data::MWStars, 7);  // from the load until the first tick
  save.update();
  EXPECT_EQ(w.store().get("MWStars", -1), 7);
  EXPECT_EQ(Data::MWStars, 1);
}

TEST_F(SaveSystemTest, AFlagOfTwoCountsTwo) {
  TestWorld w;
  w.store().set("BE3", 2);
  w.store().set("BE4", 1);
  w.store().set("MW1", 1);
  w.loadJson(kSaveScene);
  w.step(2);
  EXPECT_EQ(Data::BEStars, 3);
  EXPECT_EQ(Data::AllStars, 4);
  EXPECT_EQ(w.store().get("BEStars", -1), 3);
  EXPECT_EQ(w.store().get("BE3", -1), 2);
}

TEST_F(SaveSystemTest, AStarEarnedLaterReachesTheTotalsInOneTickAndTheStoreInTwo) {
  TestWorld w;
  w.loadJson(kSaveScene);
  w.step();
  Data2::MW5 = 1;  // a time star ticking after the save system this frame
  w.step();
  EXPECT_EQ(Data::MWStars, 1);
  EXPECT_EQ(Data::AllStars, 1);
  EXPECT_EQ(w.store().get("MWStars", -1), 0);
  EXPECT_EQ(w.store().get("MW5", -1), 1);
  w.step();
  EXPECT_EQ(w.store().get("MWStars", -1), 1);
  EXPECT_EQ(w.store().get("AllStars", -1), 1);
}

TEST_F(SaveSystemTest, NeverWritesTutorial) {
  TestWorld w;
  w.store().set("tutorial", 1);
  w.loadJson(kSaveScene);
  w.step();
  Data::tutorial = 0;
  w.step(3);
  EXPECT_EQ(w.store().get("tutorial", -1), 1);
}

TEST_F(SaveSystemTest, StoreEmptiedWhileRunningIsRefilledFromTheRecords) {
  TestWorld w;
  w.store().set("ValueLevels", 4);
  w.store().set("AND2", 1);
  w.loadJson(kSaveScene);
  w.step(2);
  w.store().clear();
  w.step();
  EXPECT_EQ(w.store().get("ValueLevels", -1), 4);
  EXPECT_EQ(w.store().get("AND2", -1), 1);
  EXPECT_EQ(w.store().get("ANDStars", -1), 1);
}

// Stored flags are taken as they are, so a store can hold flags near the 32-bit limit. The
// sums are exact wherever they fit; beyond, they wrap as 32-bit arithmetic does, and nothing
// is undefined (the sanitizer build stops on signed overflow).
TEST_F(SaveSystemTest, StarSumsNearTheLimitWrapInsteadOfOverflowing) {
  struct Case {
    const char* what;
    std::map<std::string, int32_t> flags;
    int32_t mw, all;
  };
  const int32_t kMax = 2147483647, kMin = -2147483647 - 1;
  const Case cases[] = {
      {"the largest total that fits", {{"MW1", kMax - 1}, {"MW2", 1}}, kMax, kMax},
      {"one past it", {{"MW1", kMax}, {"MW2", 1}}, kMin, kMin},
      {"ten flags at the limit", {{"MW1", kMax}, {"MW2", kMax}, {"MW3", kMax}, {"MW4", kMax}, {"MW5", kMax},
                                  {"MW6", kMax}, {"MW7", kMax}, {"MW8", kMax}, {"MW9", kMax}, {"MW10", kMax}},
       static_cast<int32_t>(10LL * kMax), static_cast<int32_t>(10LL * kMax)},
      {"galaxy totals that overflow only together", {{"MW1", kMax}, {"AND1", 1}}, kMax, kMin},
      {"the lowest values", {{"MW1", kMin}, {"MW2", -1}, {"BE1", kMin}}, kMax, -1},
  };
  for (const Case& c : cases) {
    zeroProgressRecords();
    TestWorld w;
    for (auto& [k, v] : c.flags) w.store().set(k, v);
    w.loadJson(kSaveScene);
    w.step();
    EXPECT_EQ(Data::MWStars, c.mw) << c.what;
    EXPECT_EQ(Data::AllStars, c.all) << c.what;
  }
}

// A frame writes only what the store does not hold already; whatever else changed the store
// since, the next tick stores every value again.
TEST_F(SaveSystemTest, AKeyChangedBehindItsBackIsStoredAgainAtTheNextTick) {
  struct Case {
    const char* name;
    void (*change)(Store&);
  };
  const Case cases[] = {
      {"key removed", [](Store& s) { s.erase("MW3"); }},
      {"key overwritten", [](Store& s) { s.set("MW3", 7); }},
      {"store cleared", [](Store& s) { s.clear(); }},
      {"total overwritten", [](Store& s) { s.set("MWStars", 9); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    zeroProgressRecords();
    TestWorld w;
    w.store().set("MW3", 1);
    w.loadJson(kSaveScene);
    w.step(3);
    c.change(w.store());
    w.step();
    EXPECT_EQ(w.store().get("MW3", -1), 1);
    EXPECT_EQ(w.store().get("MWStars", -1), 1);
    EXPECT_EQ(w.store().get("BOD10", -1), 0);
    EXPECT_EQ(w.store().size(), 49u);
  }
}

TEST_F(SaveSystemTest, AFlagChangedInMemoryIsStoredInTheSameTickWhileTheRestStands) {
  TestWorld w;
  w.loadJson(kSaveScene);
  w.step(2);
  uint64_t before = w.store().version();
  w.step(5);
  EXPECT_EQ(w.store().version(), before);  // nothing changed, nothing written
  Data2::BE7 = 1;
  Data::ValueLevelsAND = 4;
  w.get<SaveSystem>("/Save").update();
  EXPECT_EQ(w.store().get("BE7", -1), 1);
  EXPECT_EQ(w.store().get("ValueLevelsAND", -1), 4);
  EXPECT_EQ(w.store().get("BEStars", -1), 0);  // the totals follow a tick later, as ever
  w.get<SaveSystem>("/Save").update();
  EXPECT_EQ(w.store().get("BEStars", -1), 1);
  EXPECT_EQ(w.store().get("AllStars", -1), 1);
}

TEST_F(SaveSystemTest, AnotherStoreReceivesEveryKeyAtTheNextTick) {
  TestWorld w;
  Data2::AND2 = 1;
  w.loadJson(kSaveScene);
  w.step(2);
  Store other;
  w.world().useStore(other);
  w.step();
  EXPECT_EQ(other.size(), 49u);
  EXPECT_EQ(other.get("AND2", -1), 1);
  EXPECT_EQ(other.get("ANDStars", -1), 1);
  w.world().useStore(w.session().store());
}
