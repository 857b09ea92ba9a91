/*
 * Runs small JSON scenes to check how targets, shoot planets, hazards, walls and the orbit that
 * watches them pass a hit or a miss along. Contacts are made by calling a component's hook or
 * setting its flag, so the scenes need no colliders. The tests then step frames, because part of
 * each effect may appear only at a later tick. The Chain tests share one board, while the others
 * load scenes of their own.
 */
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "campaign/bad_collider1_script.h"
#include "campaign/bad_collider2_script.h"
#include "campaign/last_planet.h"
#include "campaign/normal_planet.h"
#include "campaign/orbit_change_collor.h"
#include "campaign/orbit_script.h"
#include "campaign/parede.h"
#include "campaign/parede_system.h"
#include "campaign/self_destroy_script.h"
#include "tests/support/test_world.h"

using namespace of;
using of::test::TestWorld;

namespace {

// Two targets (a NormalPlanet, then the LastPlanet), two shoot planets, one hazard revealed
// by the first hit, one wall, and the panels they show.
const char* kChain = R"({"format": 1, "objects": [
  {"name": "ShootPlanets", "children": [
    {"name": "SP1"},
    {"name": "SP2", "active": false}]},
  {"name": "Target1", "components": {"Animator": {}, "NormalPlanet": {
     "ActualShootPlanet": "/ShootPlanets/SP1", "NextPlanet": "/Target2", "NextShootPlanet": "/ShootPlanets/SP2",
     "BadCollider": "/Hazard", "GreenEfect1": "/Green1On", "GreenEfect2": "/Green1Off"}}},
  {"name": "Target2", "active": false, "components": {"Animator": {}, "LastPlanet": {
     "ActualShootPlanet": "/ShootPlanets/SP2", "Menu": "/EndMenu", "GreenEfect1": "/Green2On",
     "GreenEfect2": "/Green2Off", "Sun": "/Sun"}}},
  {"name": "Hazard", "active": false, "components": {"BadCollider1Script": {
     "GameOver": "/GameOver", "RedEfect": "/Red", "ShootPlanets": "/ShootPlanets"}}},
  {"name": "Wall", "components": {"parede": {"redEfect": "/Red", "GameOverMenu": "/GameOverMenu"}}},
  {"name": "Green1On", "active": false}, {"name": "Green1Off"},
  {"name": "Green2On", "active": false}, {"name": "Green2Off"},
  {"name": "EndMenu", "active": false}, {"name": "Sun", "active": false},
  {"name": "GameOver", "active": false}, {"name": "GameOverMenu", "active": false}, {"name": "Red", "active": false}]})";

// Each test gets a fresh world with the board loaded and one frame already run, so its contacts
// come after the active objects' first frame.
struct Chain : ::testing::Test {
  TestWorld w;
  void SetUp() override {
    w.loadJson(kChain);
    w.step();
  }
  // Calls the contact hook of the object's last component. The board lists each target's script
  // after its Animator, so a component placed behind the script would receive the hit instead.
  void hit(const std::string& path, const std::string& by) { w.obj(path).components().back()->onContactBegin(w.obj(by)); }
};

}  // namespace

// The checks before the first step see only what the contact call did by itself; those after it
// see what the target's tick adds.
TEST_F(Chain, HitShowsNextTargetShootPlanetAndHazardAndTakesTheSpentPlanetAtTheNextTick) {
  hit("/Target1", "/ShootPlanets/SP1");
  EXPECT_TRUE(w.active("/Target2"));
  EXPECT_TRUE(w.active("/ShootPlanets/SP2"));
  EXPECT_TRUE(w.active("/Hazard"));
  EXPECT_TRUE(w.active("/Green1On"));
  EXPECT_FALSE(w.active("/Green1Off"));
  EXPECT_TRUE(w.active("/ShootPlanets/SP1"));  // until the planet's next frame tick
  EXPECT_FALSE(w.get<Animator>("/Target1").getBool("colidido"));
  w.step();
  EXPECT_FALSE(w.active("/ShootPlanets/SP1"));
  EXPECT_TRUE(w.get<Animator>("/Target1").getBool("colidido"));
  w.obj("/ShootPlanets/SP1").setActive(true);  // taken out again in every later frame
  w.step();
  EXPECT_FALSE(w.active("/ShootPlanets/SP1"));
}

// Target2 starts inactive, so Target1 has to be hit first to bring it into play. The completion
// flag, menu and sun must change within the contact call, while the spent planet and the Animator
// bool are checked after a step.
TEST_F(Chain, LastPlanetCompletesTheLevelAndShowsMenuAndSun) {
  hit("/Target1", "/ShootPlanets/SP1");
  w.step();
  auto& last = w.get<LastPlanet>("/Target2");
  EXPECT_FALSE(last.LevelComplete);
  hit("/Target2", "/ShootPlanets/SP2");
  EXPECT_TRUE(last.LevelComplete);
  EXPECT_TRUE(last._colidido);
  EXPECT_TRUE(w.active("/EndMenu"));
  EXPECT_TRUE(w.active("/Sun"));
  EXPECT_TRUE(w.active("/Green2On"));
  EXPECT_FALSE(w.active("/Green2Off"));
  w.step();
  EXPECT_FALSE(w.active("/ShootPlanets/SP2"));
  EXPECT_TRUE(w.get<Animator>("/Target2").getBool("colidido"));
  EXPECT_FALSE(w.active("/GameOver"));
}

TEST_F(Chain, HazardShowsGameOverAndHidesEveryShootPlanet) {
  hit("/Target1", "/ShootPlanets/SP1");
  w.step();
  hit("/Hazard", "/ShootPlanets/SP2");
  EXPECT_TRUE(w.get<BadCollider1Script>("/Hazard")._colidido);
  w.step();
  EXPECT_TRUE(w.active("/GameOver"));
  EXPECT_TRUE(w.active("/Red"));
  // The hazard's ShootPlanets reference names the parent object, so one switch takes out the
  // planets beneath it.
  EXPECT_FALSE(w.obj("/ShootPlanets").activeSelf());
  EXPECT_FALSE(w.active("/ShootPlanets/SP2"));
  EXPECT_FALSE(w.get<LastPlanet>("/Target2").LevelComplete);
}

TEST_F(Chain, WallShowsGameOverAndLogsEveryFrameButLeavesTheShootPlanetFlying) {
  // Cleared so that the count covers only what follows the touch: one line per frame, 4 for the 4
  // steps.
  w.log().clear();
  w.obj("/Wall").getComponent<parede>()->onTriggerEnter(w.obj("/ShootPlanets/SP1"));
  w.step(4);
  EXPECT_TRUE(w.active("/GameOverMenu"));
  EXPECT_TRUE(w.active("/Red"));
  EXPECT_TRUE(w.active("/ShootPlanets/SP1"));
  EXPECT_EQ(w.log().count("GAME OVER"), 4u);
}

// Both endings can stand together. The wall is touched in the same frame as the last hit, with no
// step between, and its menu appears beside the end menu without taking the completion back.
TEST_F(Chain, GameOverAfterTheLastPlanetKeepsTheLevelComplete) {
  hit("/Target1", "/ShootPlanets/SP1");
  w.step();
  hit("/Target2", "/ShootPlanets/SP2");
  w.obj("/Wall").getComponent<parede>()->onTriggerEnter(w.obj("/ShootPlanets/SP2"));
  w.step();
  EXPECT_TRUE(w.active("/EndMenu"));
  EXPECT_TRUE(w.active("/GameOverMenu"));
  EXPECT_TRUE(w.get<LastPlanet>("/Target2").LevelComplete);
}

// Unlike the wall, this hazard logs in the contact and not in the tick: the 3 frames between the
// contacts add nothing, so 2 contacts give exactly 2 lines.
TEST(BadCollider2, LogsOncePerContact) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "Rock", "components": {"BadCollider2Script": {}}}, {"name": "P"}]})");
  w.step();
  auto* rock = w.obj("/Rock").getComponent<BadCollider2Script>();
  rock->onContactBegin(w.obj("/P"));
  w.step(3);
  rock->onContactBegin(w.obj("/P"));
  EXPECT_EQ(w.log().count("Game Over!"), 2u);
}

namespace {
// Nine of the orbit's hazard references share H1 and only the tenth names H2, so one strike on H2
// tests the last reference and destroying H1 empties nine at once. The order of the objects
// matters too: the walls come before Walls, and Walls before Orbit, which lets a touch travel
// through all three in a single frame.
const char* kMiss = R"({"format": 1, "objects": [
  {"name": "W1", "components": {"parede": {}}}, {"name": "W2", "components": {"parede": {}}},
  {"name": "W3", "components": {"parede": {}}}, {"name": "W4", "components": {"parede": {}}},
  {"name": "Walls", "components": {"ParedeSystem": {"p1": "/W1", "p2": "/W2", "p3": "/W3", "p4": "/W4"}}},
  {"name": "H1", "components": {"BadCollider1Script": {}}},
  {"name": "H2", "active": false, "components": {"BadCollider1Script": {}}},
  {"name": "Orbit", "components": {"Animator": {}, "OrbitChangeCollor": {
     "badCollider1": "/H1", "badCollider2": "/H1", "badCollider3": "/H1", "badCollider4": "/H1", "badCollider5": "/H1",
     "badCollider6": "/H1", "badCollider7": "/H1", "badCollider8": "/H1", "badCollider9": "/H1", "badCollider10": "/H2",
     "parede": "/Walls"}}}]})";
}

TEST(OrbitChangeCollor, MissBoolFollowsTheFlagOneFrameLateAfterAWall) {
  TestWorld w;
  w.loadJson(kMiss);
  w.step(2);
  auto& orbit = w.get<OrbitChangeCollor>("/Orbit");
  auto& anim = w.get<Animator>("/Orbit");
  EXPECT_FALSE(orbit._missBool);
  // H1 is only the other party of the touch; its own contact hook is not called, so the miss can
  // come from the wall alone.
  w.obj("/W3").getComponent<parede>()->onTriggerEnter(w.obj("/H1"));
  // Walls tick before the orbit (scene order): ParCol and _missBool rise in the same frame ...
  w.step();
  EXPECT_TRUE(w.get<ParedeSystem>("/Walls").ParCol);
  EXPECT_TRUE(orbit._missBool);
  EXPECT_FALSE(anim.getBool("MissBool"));
  // ... and the parameter one frame later, for good.
  w.step();
  EXPECT_TRUE(anim.getBool("MissBool"));
  w.step(3);
  EXPECT_TRUE(anim.getBool("MissBool"));
}

// H1 and the walls stay unstruck, so only badCollider10 can raise the flag, and a check that
// stopped at the ninth reference would fail here. The Animator bool again trails the flag by one
// frame.
TEST(OrbitChangeCollor, AnyOfTheTenHazardsRaisesTheMissState) {
  TestWorld w;
  w.loadJson(kMiss);
  w.step();
  auto& orbit = w.get<OrbitChangeCollor>("/Orbit");
  w.obj("/H2").setActive(true);
  w.obj("/H2").getComponent<BadCollider1Script>()->onContactBegin(w.obj("/H1"));  // the tenth reference
  w.step();
  EXPECT_TRUE(orbit._missBool);
  EXPECT_FALSE(w.get<Animator>("/Orbit").getBool("MissBool"));
  w.step();
  EXPECT_TRUE(w.get<Animator>("/Orbit").getBool("MissBool"));
}

// The references whose hazard leaves the scene report themselves empty, each once and in
// their order, and a reference moved to another hazard is followed from the next frame.
TEST(OrbitChangeCollor, FollowsHazardReferencesThatAreMovedOrGone) {
  TestWorld w;
  w.loadJson(kMiss);
  w.step(3);
  auto& orbit = w.get<OrbitChangeCollor>("/Orbit");
  w.log().clear();
  w.world().destroy(w.obj("/H1"));
  // Several frames, so that a reference reporting itself again each tick would show up as extra
  // entries.
  w.step(4);
  std::vector<std::string> empties;
  // Keeps the text before the first colon, the reference's name: "OrbitChangeCollor.badCollider3:
  // reference is empty ..." becomes "OrbitChangeCollor.badCollider3".
  for (const std::string& line : w.log().lines())
    if (line.find("reference is empty") != std::string::npos) empties.push_back(line.substr(0, line.find(':')));
  std::vector<std::string> want;
  // Stops at 9 because badCollider10 names H2, which is still in the scene.
  for (int i = 1; i <= 9; ++i) want.push_back("OrbitChangeCollor.badCollider" + std::to_string(i));
  EXPECT_EQ(empties, want);
  EXPECT_FALSE(orbit._missBool);
  auto& h2 = w.get<BadCollider1Script>("/H2");
  orbit.badCollider3 = &h2;
  h2._colidido = true;  // struck while not in play: only the references read it
  w.step();
  EXPECT_TRUE(orbit._missBool);
}

// A wall is read where its reference names it now; a wall gone reports itself once.
TEST(ParedeSystem, FollowsWallReferencesThatAreMovedOrGone) {
  TestWorld w;
  w.loadJson(kMiss);
  w.step(2);
  auto& walls = w.get<ParedeSystem>("/Walls");
  w.log().clear();
  w.world().destroy(w.obj("/W2"));
  w.step(3);
  EXPECT_EQ(w.log().count("ParedeSystem.p2: reference is empty (object gone or never set); action skipped"), 1u);
  EXPECT_FALSE(walls.ParCol);
  walls.p2 = w.obj("/W4").getComponent<parede>();
  w.obj("/W4").getComponent<parede>()->_parede = true;
  // With p4 emptied, p2 is the only reference left that leads to W4, so ParCol rises only if the
  // moved reference is followed.
  walls.p4 = static_cast<parede*>(nullptr);
  w.step();
  EXPECT_TRUE(walls.ParCol);
}

// The expected angle is speed times scale times 10/60 s: 90 degrees a second gives 15. A backward
// turn is expected as -15, not as 345, and a time scale of 0 stops the turning altogether.
TEST(OrbitScript, TurnsBySpeedTimesScaledDelta) {
  struct Case {
    float speed, timeScale, expectedZ;
  };
  for (Case c : {Case{90, 1, 15}, Case{-90, 1, -15}, Case{0, 1, 0}, Case{90, 0, 0}}) {
    TestWorld w;
    w.loadJson(R"({"format": 1, "objects": [{"name": "Orbit", "components": {"orbitScript": {"moveSpeed": )" +
               std::to_string(c.speed) + "}}}]}");
    w.world().setTimeScale(c.timeScale);
    w.step(10);  // 10 frames of 1/60 s
    EXPECT_NEAR(w.obj("/Orbit").localEulerAngles().z, c.expectedZ, 1e-3) << c.speed << " at scale " << c.timeScale;
  }
}

TEST(SelfDestroy, ObjectGoesThreeSecondsAfterItStarts) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "Spark", "components": {"SelfDestroyScript": {}}}]})");
  w.step(180);  // started in the first frame; 179 frames of 1/60 s later it is still there
  EXPECT_NE(w.find("/Spark"), nullptr);
  // The 181st frame ends 180 frames after the start, and 180/60 is the full 3 seconds.
  w.step();
  EXPECT_EQ(w.find("/Spark"), nullptr);
}
