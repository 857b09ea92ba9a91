// A parameter fed every frame holds what it was last given, as if it were set every frame:
// a change shows in the same frame, another animator is set too, and an object shown again
// (its controller read afresh) keeps the value.
#include <gtest/gtest.h>

#include "campaign/normal_planet.h"
#include "campaign/parameter_feed.h"
#include "tests/support/test_world.h"

using namespace of;
using of::test::TestWorld;

namespace {
const char* kTwo = R"({"format": 1, "objects": [
  {"name": "A", "components": {"Animator": {"controller": "anim/target.json"}}},
  {"name": "B", "components": {"Animator": {"controller": "anim/target.json"}}}]})";
}

TEST(ParameterFeed, EveryChangeIsSetAndEachAnimatorGetsItsOwn) {
  TestWorld w;
  w.loadJson(kTwo);
  w.step(2);
  auto& a = w.get<Animator>("/A");
  auto& b = w.get<Animator>("/B");
  ParameterFeed feed("Stage");
  const int32_t values[] = {0, 3, 3, -1, 0, 0, 2};
  for (int32_t v : values) {
    feed.setInteger(a, v);
    EXPECT_EQ(a.getInteger("Stage"), v);
    w.step();
  }
  feed.setInteger(b, 2);  // the same value, another animator
  EXPECT_EQ(b.getInteger("Stage"), 2);
  feed.setInteger(a, 2);
  EXPECT_EQ(a.getInteger("Stage"), 2);
}

TEST(ParameterFeed, AStruckTargetShownAgainKeepsItsParameterAndPlaysTheHitAgain) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "T", "components": {"Animator": {"controller": "anim/target.json"}, "NormalPlanet": {}}}]})");
  w.step(2);
  auto& anim = w.get<Animator>("/T");
  EXPECT_FALSE(anim.getBool("colidido"));
  w.get<NormalPlanet>("/T").onContactBegin(w.obj("/T"));  // struck
  w.step();
  EXPECT_TRUE(anim.getBool("colidido"));
  EXPECT_EQ(anim.state, "Hit");
  w.step(120);
  EXPECT_EQ(anim.state, "Gone");
  w.obj("/T").setActive(false);
  w.step();
  w.obj("/T").setActive(true);
  w.step();
  EXPECT_TRUE(anim.getBool("colidido"));
  EXPECT_EQ(anim.state, "Hit");  // from the initial state afresh, straight on to the hit
}
