// Hazards and walls wait outside the frame's ticks until they are touched, and the touch brings
// them back in time for the tick that shows the game over, wherever it comes from.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "campaign/bad_collider1_script.h"
#include "campaign/orbit_change_collor.h"
#include "campaign/parede.h"
#include "campaign/parede_system.h"
#include "platform/core/render/animator.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

const char* kBoard = R"({"format": 1, "objects": [
  {"name": "Shot"},
  {"name": "ShootPlanets"},
  {"name": "Hazard", "components": {"BadCollider1Script": {
     "GameOver": "/GameOver", "RedEfect": "/Red", "ShootPlanets": "/ShootPlanets"}}},
  {"name": "Wall", "components": {"parede": {"redEfect": "/Red", "GameOverMenu": "/GameOverMenu"}}},
  {"name": "GameOver", "active": false}, {"name": "GameOverMenu", "active": false}, {"name": "Red", "active": false}]})";

std::string boardWith(const std::string& from, const std::string& to) {
  std::string board = kBoard;
  board.replace(board.find(from), from.size(), to);
  return board;
}

TEST(WaitingHazards, UntouchedTheyLeaveTheTicksAndShowNothing) {
  TestWorld w;
  w.loadJson(kBoard);
  w.step(3);
  EXPECT_FALSE(w.get<BadCollider1Script>("/Hazard").ticking());
  EXPECT_FALSE(w.get<parede>("/Wall").ticking());
  EXPECT_FALSE(w.active("/GameOver"));
  EXPECT_FALSE(w.active("/GameOverMenu"));
  EXPECT_FALSE(w.active("/Red"));
  EXPECT_TRUE(w.active("/ShootPlanets"));
}

TEST(WaitingHazards, ATouchBringsThemBackForTheNextTick) {
  struct Case {
    const char* name;
    std::function<void(TestWorld&)> touch;  // after a few frames of waiting
    const char* shown;                      // the panel the touched one shows
    bool hidesShots;
  };
  const Case cases[] = {
      {"hazard in play",
       [](TestWorld& w) { w.get<BadCollider1Script>("/Hazard").onContactBegin(w.obj("/Shot")); }, "/GameOver", true},
      {"wall in play", [](TestWorld& w) { w.get<parede>("/Wall").onTriggerEnter(w.obj("/Shot")); }, "/GameOverMenu",
       false},
      // Out of play when touched, it shows the game over on the frame it is back.
      {"hazard out of play",
       [](TestWorld& w) {
         w.obj("/Hazard").setActive(false);
         w.step();
         w.get<BadCollider1Script>("/Hazard").onContactBegin(w.obj("/Shot"));
         w.step();
         EXPECT_FALSE(w.active("/GameOver"));
         w.obj("/Hazard").setActive(true);
       },
       "/GameOver", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    w.loadJson(kBoard);
    w.step(3);
    w.log().clear();
    c.touch(w);
    w.step();
    EXPECT_TRUE(w.active(c.shown));
    EXPECT_TRUE(w.active("/Red"));
    EXPECT_EQ(w.active("/ShootPlanets"), !c.hidesShots);
    // From then on every frame shows it again (a wall says so every frame).
    w.obj(c.shown).setActive(false);
    w.step(2);
    EXPECT_TRUE(w.active(c.shown));
    EXPECT_EQ(w.log().count("GAME OVER"), c.hidesShots ? 0u : 3u);
  }
}

// Touched before it ever started (brought into play and struck in the same frame's physics),
// or touched already in the scene file: it never leaves the ticks.
TEST(WaitingHazards, TouchedBeforeStartingTheyStayInTheTicks) {
  {
    TestWorld w;
    w.loadJson(boardWith(R"({"name": "Hazard")", R"({"name": "Hazard", "active": false)"));
    w.step(2);
    w.obj("/Hazard").setActive(true);
    w.get<BadCollider1Script>("/Hazard").onContactBegin(w.obj("/Shot"));
    w.step();
    EXPECT_TRUE(w.get<BadCollider1Script>("/Hazard").ticking());
    EXPECT_TRUE(w.active("/GameOver"));
  }
  {
    TestWorld w;
    w.loadJson(boardWith(R"("BadCollider1Script": {)", R"("BadCollider1Script": {"_colidido": true, )"));
    w.step();
    EXPECT_TRUE(w.get<BadCollider1Script>("/Hazard").ticking());
    EXPECT_TRUE(w.active("/GameOver"));
  }
}

// An orbit reads its hazards by the plan it made of its ten references; a reference moved to
// another live hazard, by any kind of assignment, is read from the next frame on.
TEST(WaitingHazards, AnOrbitFollowsAReferenceMovedToAnotherLiveHazard) {
  const char* orbit = R"({"format": 1, "objects": [
    {"name": "Shot"},
    {"name": "H1", "components": {"BadCollider1Script": {}}},
    {"name": "H2", "components": {"BadCollider1Script": {}}},
    {"name": "H3", "components": {"BadCollider1Script": {}}},
    {"name": "Orbit", "components": {"Animator": {}, "OrbitChangeCollor": {
       "badCollider1": "/H1", "badCollider2": "/H1", "badCollider3": "/H1", "badCollider4": "/H1", "badCollider5": "/H1",
       "badCollider6": "/H1", "badCollider7": "/H1", "badCollider8": "/H1", "badCollider9": "/H1", "badCollider10": "/H2"}}}]})";
  struct Case {
    const char* name;
    std::function<void(TestWorld&, OrbitChangeCollor&)> move;
  };
  const Case cases[] = {
      {"a component", [](TestWorld& w, OrbitChangeCollor& o) { o.badCollider3 = &w.get<BadCollider1Script>("/H3"); }},
      {"another reference",
       [](TestWorld& w, OrbitChangeCollor& o) {
         Ref<BadCollider1Script> r = &w.get<BadCollider1Script>("/H3");
         o.badCollider7 = r;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w;
    w.loadJson(orbit);
    w.step(3);
    auto& o = w.get<OrbitChangeCollor>("/Orbit");
    c.move(w, o);
    w.step();
    EXPECT_FALSE(o._missBool);
    w.get<BadCollider1Script>("/H3").onContactBegin(w.obj("/Shot"));
    w.step();
    EXPECT_TRUE(o._missBool);
  }
}

// An orbit's miss indicator whose flag is fed and whose hazards and walls are untouched waits
// outside the ticks. Everything its tick reads that can change brings it back in time: the
// flag rises in the frame after a hazard is struck, a wall entered or a reference moved to a
// struck hazard, and the animator's parameter one frame later, as when it ticked throughout;
// its object shown again or its animator's controller read again has it feed the flag again.
TEST(WaitingHazards, AnIdleMissIndicatorWaitsAndWhatItReadsBringsItBack) {
  const char* scene = R"({"format": 1, "objects": [
    {"name": "Shot"},
    {"name": "W1", "components": {"parede": {}}}, {"name": "W2", "components": {"parede": {}}},
    {"name": "Walls", "components": {"ParedeSystem": {"p1": "/W1", "p2": "/W2", "p3": "/W1", "p4": "/W2"}}},
    {"name": "H1", "components": {"BadCollider1Script": {}}},
    {"name": "H2", "components": {"BadCollider1Script": {}}},
    {"name": "H3", "components": {"BadCollider1Script": {}}},
    {"name": "Orbit", "components": {"Animator": {"controller": "anim/orbit.json"}, "OrbitChangeCollor": {
       "badCollider1": "/H1", "badCollider2": "/H1", "badCollider3": "/H1", "badCollider4": "/H1", "badCollider5": "/H1",
       "badCollider6": "/H1", "badCollider7": "/H1", "badCollider8": "/H1", "badCollider9": "/H1", "badCollider10": "/H2",
       "parede": "/Walls"}}}]})";
  struct Case {
    const char* name;
    std::function<void(TestWorld&, OrbitChangeCollor&)> change;
    bool raises;  // the flag goes up
  };
  const Case cases[] = {
      {"a hazard struck",
       [](TestWorld& w, OrbitChangeCollor&) { w.get<BadCollider1Script>("/H2").onContactBegin(w.obj("/Shot")); }, true},
      {"a wall entered", [](TestWorld& w, OrbitChangeCollor&) { w.get<parede>("/W2").onTriggerEnter(w.obj("/Shot")); },
       true},
      {"a reference moved to a struck hazard",
       [](TestWorld& w, OrbitChangeCollor& o) {
         auto& h3 = w.get<BadCollider1Script>("/H3");
         h3._colidido = true;
         o.badCollider4 = &h3;
       },
       true},
      {"its object shown again",
       [](TestWorld& w, OrbitChangeCollor&) {
         w.obj("/Orbit").setActive(false);
         w.obj("/Orbit").setActive(true);
       },
       false},
      {"its animator's controller swapped",
       [](TestWorld& w, OrbitChangeCollor&) { w.get<Animator>("/Orbit").controller = "anim/orbit_missing.json"; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld w(TestWorld::gameScenesRoot());
    w.loadJson(scene);
    auto& o = w.get<OrbitChangeCollor>("/Orbit");
    auto& anim = w.get<Animator>("/Orbit");
    w.step(5);
    ASSERT_FALSE(o.ticking()) << "fed and untouched, it waits";
    c.change(w, o);
    w.step();
    EXPECT_EQ(o._missBool, c.raises);
    if (c.raises) {
      EXPECT_FALSE(anim.getBool("MissBool"));
      w.step();
      EXPECT_TRUE(anim.getBool("MissBool"));
    } else {
      EXPECT_TRUE(o.ticking()) << "back to feed the animator, read afresh";
    }
    w.step(3);
    EXPECT_FALSE(o.ticking()) << "and waiting again";
    EXPECT_EQ(anim.getBool("MissBool"), c.raises);
  }
}

}  // namespace
}  // namespace of::test
