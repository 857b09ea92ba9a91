// Hazards and walls wait outside the frame's ticks until they are touched, and the touch brings
// them back in time for the tick that shows the game over, wherever it comes from.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "campaign/bad_collider1_script.h"
#include "campaign/orbit_change_collor.h"
#include "campaign/parede.h"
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

}  // namespace
}  // namespace of::test
