// The slots and targets: passing over empty slots, strikes, the cleared system and the pause
// before the next one, and the slot counter that never runs past the end of a system.
#include <vector>

#include "endless/green_effect_system.h"
#include "tests/endless/endless_fixture.h"

namespace of::test {
namespace {

using SlotsTest = EndlessTest;

// Slot 3_1 numbered 14 and 3_2 numbered 13, so one planet on orbit 3 occupies slot 14 alone.
EndlessSceneOptions onlySlotFourteen() {
  EndlessSceneOptions o{.generateAtStart = false, .orbita3 = 1};
  o.planetIds[12] = 14;
  o.planetIds[13] = 13;
  return o;
}

TEST_F(SlotsTest, EmptySlotsArePassedWithoutInputAndOnlyTheOccupiedPairShows) {
  load(onlySlotFourteen());
  w.step(3);
  EXPECT_EQ(sys().Planet_ID, 14);
  for (const std::string& s : endlessSlots()) {
    const bool mine = s == "3_1";
    EXPECT_EQ(w.active(targetPath(s)), mine) << s;
    EXPECT_EQ(w.active(shootPath(s)), mine) << s;
  }
  // Thirteen slots done: every hazard is out, with no strike made.
  for (int k = 1; k <= 13; ++k) EXPECT_TRUE(w.active("/Hazards/Hazard" + std::to_string(k))) << k;
}

TEST_F(SlotsTest, StrikeMovesOnByOneAndSendsTheShootPlanetBack) {
  load({.generateAtStart = false, .orbita1 = 2});
  w.step(2);
  ASSERT_EQ(sys().Planet_ID, 1);
  ASSERT_TRUE(w.active(shootPath("1_1")));
  w.obj(shootPath("1_1")).setPosition({1.5f, 3.0f, 0});  // in flight
  strike("1_1");
  EXPECT_EQ(sys().Planet_ID, 2);
  EXPECT_FALSE(w.active(shootPath("1_1")));
  EXPECT_EQ(w.obj(shootPath("1_1")).position(), (Vec3{0, -6, 0}));
  EXPECT_TRUE(target("1_1")._colidido);
  w.step();
  EXPECT_TRUE(w.active(targetPath("1_1"))) << "a struck target stays until the next system";
  EXPECT_TRUE(w.active(targetPath("1_2")));
  EXPECT_TRUE(w.active(shootPath("1_2")));
  EXPECT_TRUE(w.get<Animator>(targetPath("1_1")).getBool("colidido"));
  EXPECT_TRUE(w.active("/Effects/G1"));
  // Slots 3 to 14 are empty: the rest of the system passes by itself.
  strike("1_2");
  w.step();
  EXPECT_EQ(sys().Planet_ID, 15);
}

TEST_F(SlotsTest, SlotsTurnByTheirSpeedAndStandStillWhenTimeStops) {
  load({.generateAtStart = false, .planetId = 15});
  w.step();
  slot("1_1").moveSpeed = 60;
  slot("1_2").moveSpeed = -30;
  slot("1_3").moveSpeed = 0;
  const float a1 = w.obj(slotPath("1_1")).rotation().angleZ(), a2 = w.obj(slotPath("1_2")).rotation().angleZ(),
              a3 = w.obj(slotPath("1_3")).rotation().angleZ();
  w.step(30, 1.0f / 60.0f);
  EXPECT_NEAR(w.obj(slotPath("1_1")).rotation().angleZ() - a1, 30.0f, 1e-3);
  EXPECT_NEAR(w.obj(slotPath("1_2")).rotation().angleZ() - a2, -15.0f, 1e-3);
  EXPECT_NEAR(w.obj(slotPath("1_3")).rotation().angleZ() - a3, 0.0f, 1e-6);
  w.world().setTimeScale(0);
  const float frozen = w.obj(slotPath("1_1")).rotation().angleZ();
  w.step(30);
  EXPECT_EQ(w.obj(slotPath("1_1")).rotation().angleZ(), frozen);
}

TEST_F(SlotsTest, ClearedSystemStartsTheSunAndDropsTheStruckLook) {
  load({.generateAtStart = false, .orbita1 = 1});
  w.step(2);
  strike("1_1");  // the only planet: the rest of the system passes by itself
  Animator& sun = w.get<Animator>("/Sun");
  Animator& struck = w.get<Animator>(targetPath("1_1"));
  w.step();  // slots 2 to 14 are passed over in this frame, after the sun and the target ticked
  ASSERT_EQ(sys().Planet_ID, 15);
  EXPECT_FALSE(w.get<StartSunAnimation>("/Sun").StartAnimation);
  w.step();  // the first tick in which the sun and the target see 15
  EXPECT_TRUE(w.get<StartSunAnimation>("/Sun").StartAnimation);
  EXPECT_FALSE(sun.getBool("StartSun"));
  EXPECT_TRUE(struck.getBool("colidido"));
  EXPECT_FALSE(target("1_1")._colidido);
  w.step();
  EXPECT_TRUE(sun.getBool("StartSun"));
  EXPECT_FALSE(struck.getBool("colidido"));
  EXPECT_FALSE(struck.getBool("resetPlanet"));
}

TEST_F(SlotsTest, NextSystemComesOnTheFirstTickPastOneSecond) {
  // 1/16 s is exact in binary: sixteen ticks at 15 add up to exactly 1.0.
  const float dt = 1.0f / 16.0f;
  load({.generateAtStart = false, .orbita1 = 1});
  w.step(2, dt);
  // Ordered so that the system's own tick is the first to see 15.
  sys().Planet_ID = 15;
  w.step(16, dt);
  EXPECT_EQ(sys().Cronometro, 1.0f);
  EXPECT_EQ(sys().StopTimer, 1.0f);
  EXPECT_FALSE(sys().GenereteLevel) << "exactly one second has not yet ended the pause";
  w.step(1, dt);
  EXPECT_TRUE(sys().GenereteLevel);
  EXPECT_EQ(sys().Cronometro, 0.0f);
  EXPECT_EQ(sys().StopTimer, 0.0f);
  EXPECT_EQ(sys().Score, -1);
  EXPECT_EQ(text("/Canvas/Level"), "");
  w.step(1, dt);  // the generation
  EXPECT_EQ(text("/Canvas/Level"), "SYSTEM 1");
  for (int i = 0; i < 100 && sys().GenereteLevel; ++i) w.step(1, dt);  // an empty draw is drawn again
  EXPECT_EQ(sys().Score, 0);
  EXPECT_FALSE(w.get<StartSunAnimation>("/Sun").StartAnimation);
  w.step(1, dt);
  EXPECT_FALSE(w.get<Animator>("/Sun").getBool("StartSun"));
}

TEST_F(SlotsTest, TimeStoppedAtTheEndOfASystemNeverGenerates) {
  load({.generateAtStart = false, .orbita1 = 1});
  w.step(2);
  w.world().setTimeScale(0);
  strike("1_1");  // the only planet: the rest of the system passes by itself
  w.step(3000);
  EXPECT_EQ(sys().Planet_ID, 15);
  EXPECT_EQ(sys().Cronometro, 0.0f);
  EXPECT_FALSE(sys().GenereteLevel);
  EXPECT_EQ(sys().Score, -1);
  w.world().setTimeScale(1);
  w.step(70);
  EXPECT_EQ(sys().Score, 0);
}

struct StrikeRun {
  const char* what;
  std::vector<std::string> struck;  // targets struck in this order, within one step
  int expected;
};

// A target struck again, or out of turn, must not move the system on: the count would pass
// 15 and no rule would ever act again.
TEST_F(SlotsTest, OnlyTheCurrentSlotsTargetMovesTheSystemOn) {
  const StrikeRun cases[] = {
      {"one strike", {"1_1"}, 2},
      {"the same target twice", {"1_1", "1_1"}, 2},
      {"a target whose slot is not current", {"1_2"}, 1},
      {"a later slot's target", {"2_1"}, 1},
      {"two in turn, then the second again", {"1_1", "1_2", "1_2"}, 3},
  };
  for (const StrikeRun& c : cases) {
    SCOPED_TRACE(c.what);
    load({.generateAtStart = false, .orbita1 = 2, .orbita2 = 1});
    w.step(2);
    ASSERT_EQ(sys().Planet_ID, 1);
    for (const std::string& s : c.struck) strike(s);
    EXPECT_EQ(sys().Planet_ID, c.expected);
  }
}

TEST_F(SlotsTest, StrayStrikeStillPlaysTheHitAndSendsItsShootPlanetBack) {
  load({.generateAtStart = false, .orbita1 = 2});
  w.step(2);
  strike("1_1");
  w.step();
  w.get<GreenEffectSystem>("/Effects").G1.get()->setActive(false);
  w.obj(shootPath("1_1")).setActive(true);
  w.obj(shootPath("1_1")).setPosition({2, 2, 0});
  strike("1_1");  // the struck target touched again
  EXPECT_EQ(sys().Planet_ID, 2);
  EXPECT_TRUE(w.active("/Effects/G1"));
  EXPECT_FALSE(w.active(shootPath("1_1")));
  EXPECT_EQ(w.obj(shootPath("1_1")).position(), (Vec3{0, -6, 0}));
}

TEST_F(SlotsTest, StrikeDuringThePauseKeepsTheRunGoing) {
  load({.generateAtStart = false, .orbita1 = 1});
  w.step(2);
  strike("1_1");
  w.step();
  ASSERT_EQ(sys().Planet_ID, 15);
  for (int i = 0; i < 10; ++i) {
    strike("1_1");
    EXPECT_EQ(sys().Planet_ID, 15);
    w.step();
  }
  w.step(60);
  EXPECT_EQ(sys().Score, 0) << "the next system came";
  EXPECT_LT(sys().Planet_ID, 15);
}

}  // namespace
}  // namespace of::test
