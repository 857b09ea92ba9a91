// Entering a galaxy: the hint hand, the "tutorial" key, and the load one second after the press.
#include <gtest/gtest.h>

#include "menu/go_to_galaxy.h"
#include "progress/progress_records.h"
#include "progress/reset_levels.h"
#include "tests/menu/menu_fixtures.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// One galaxy's enter button inside the menu's button group; "Galaxy" is scene index 3.
const char* kMenu = R"({"format": 1, "objects": [
  {"name": "Galaxy1", "components": {"Animator": {},
    "GoToGalaxy": {"Buttons": "/Canvas/Buttons", "Hand": "/Canvas/Hand", "BuildLevel": 3}}},
  {"name": "Canvas", "children": [
    {"name": "Buttons", "children": [
      {"name": "Enter", "position": [540, 1200], "components": {"RectTransform": {"size": [400, 200]}, "Image": {},
        "Button": {"onClick": [{"object": "/Galaxy1", "component": "GoToGalaxy", "operation": "GalaxyButton"}]}}}]},
    {"name": "Hand", "position": [700, 1300]}]},
  {"name": "Reset", "components": {"ResetLevels": {}}}
]})";

const Vec2 kEnter{540, 1200};

class GalaxyEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    zeroProgressRecords();
    w.loadJson(kMenu);
    w.step();
  }
  void TearDown() override { zeroProgressRecords(); }
  GoToGalaxy& entry() { return w.get<GoToGalaxy>("/Galaxy1"); }
  // The click lands in the release frame, whose tick already counts that frame's delta.
  void pressEnter(float dt = 1.0f / 60.0f) {
    w.pressScreen(kEnter);
    w.step(1, dt);
    w.releaseScreen(kEnter);
    w.step(1, dt);
  }
  TestWorld w{menuFixtures()};
};

TEST_F(GalaxyEntry, HandShownOnAFreshStoreAndHiddenAfterTheFirstPress) {
  EXPECT_FALSE(w.store().has("ValueLevels"));
  w.step(10);
  EXPECT_TRUE(w.obj("/Canvas/Hand").activeSelf());
  EXPECT_EQ(w.store().get("tutorial", -1), 0) << "written every frame, also while 0";
  pressEnter();
  EXPECT_EQ(Data::tutorial, 1);
  EXPECT_TRUE(entry().GalaxySelected);
  EXPECT_FALSE(w.obj("/Canvas/Buttons").activeSelf()) << "the buttons go at once";
  EXPECT_FALSE(w.obj("/Canvas/Hand").activeSelf());
  EXPECT_EQ(w.store().get("tutorial", -1), 1);
}

TEST_F(GalaxyEntry, KeyHoldsOneAndStaysAfterAProgressReset) {
  pressEnter();
  Data::ValueLevels = 5;
  ASSERT_TRUE(w.world().callOperation(w.get<ResetLevels>("/Reset"), "OnClickResetButton"));
  w.step(3);
  EXPECT_EQ(Data::ValueLevels, 0) << "the reset did its work";
  EXPECT_EQ(Data::tutorial, 1);
  EXPECT_EQ(w.store().get("tutorial", -1), 1);
  EXPECT_FALSE(w.obj("/Canvas/Hand").activeSelf());
}

TEST_F(GalaxyEntry, HandStaysHiddenAfterARestartThroughTheSaveSystem) {
  pressEnter();
  zeroProgressRecords();  // a new process: the records start at 0, the store keeps "tutorial"
  std::string menu = kMenu;
  menu.replace(menu.rfind("]}"), 2, R"(, {"name": "Save", "components": {"SaveSystem": {}}}]})");
  w.loadJson(menu);
  w.step();
  EXPECT_EQ(Data::tutorial, 1);
  EXPECT_FALSE(w.obj("/Canvas/Hand").activeSelf());
  EXPECT_EQ(w.store().get("tutorial", -1), 1);
}

TEST_F(GalaxyEntry, HandStaysHiddenForAPlayerWhoEnteredBefore) {
  Data::tutorial = 1;  // as the save system loads it from "tutorial"
  w.step();
  EXPECT_FALSE(w.obj("/Canvas/Hand").activeSelf());
  w.obj("/Canvas/Hand").setActive(true);
  w.step();
  EXPECT_FALSE(w.obj("/Canvas/Hand").activeSelf());
}

TEST_F(GalaxyEntry, KeyIsWrittenEveryFrameEvenWhenUnchanged) {
  pressEnter();
  w.store().erase("tutorial");  // emptied behind the game's back
  w.step();
  EXPECT_EQ(w.store().get("tutorial", -1), 1);
}

TEST_F(GalaxyEntry, ExactlyOneSecondDoesNotLoadTheNextFrameDoes) {
  // A sixteenth of a second adds up to exactly 1.0 in sixteen frames.
  const float dt = 0.0625f;
  pressEnter(dt);
  w.step(15, dt);
  EXPECT_EQ(entry().Tempo, 1.0f);
  EXPECT_TRUE(entry().GalaxySelected);
  EXPECT_EQ(w.world().activeSceneIndex(), -1) << "still the menu";
  EXPECT_TRUE(w.get<Animator>("/Galaxy1").getBool("GalaxySelected"));
  int loadsBefore = static_cast<int>(w.world().scenesLoaded());
  w.step(1, dt);
  EXPECT_EQ(w.world().activeSceneIndex(), 3);
  EXPECT_EQ(w.world().activeSceneName(), "Galaxy");
  EXPECT_EQ(static_cast<int>(w.world().scenesLoaded()), loadsBefore + 1);
  EXPECT_EQ(w.find("/Galaxy1"), nullptr);
  EXPECT_EQ(Data::tutorial, 1) << "the record outlives the menu";
}

TEST_F(GalaxyEntry, WaitCountsScaledTime) {
  pressEnter();
  w.world().setTimeScale(0.0f);
  w.step(200);
  EXPECT_EQ(w.world().activeSceneIndex(), -1);
  w.world().setTimeScale(1.0f);
  w.step(61);
  EXPECT_EQ(w.world().activeSceneIndex(), 3);
}

}  // namespace
}  // namespace of::test
