// The three-shot training level: the count and what it shows, the hazards, the green
// effect stages, the clock and its star rating.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "tests/support/test_world.h"
#include "campaign/dgrag_shoot.h"
#include "tutorial/game_system_geral.h"
#include "tutorial/green_efect_disable.h"
#include "tutorial/timer_system.h"

namespace of::test {
namespace {

// The level as the training scene lays it out: first target and shoot planet shown,
// everything else hidden; the end marker sits on the end menu. The hazards' own objects
// stay hidden here unless a test shows them, so only the conductor reacts to their flags.
std::string trainingScene(bool menuActive = false, const std::string& greenStages = "") {
  return std::string(R"({"format": 1, "objects": [
  {"name": "Level", "components": {
    "GameSystemGeral": {"system1": "/T1", "system2": "/T2", "system3": "/T3",
      "badCollider1": "/Hazard1", "badCollider2": "/Hazard2",
      "ShootPlanet1": "/Shoots/S1", "ShootPlanet2": "/Shoots/S2", "ShootPlanet3": "/Shoots/S3",
      "Planet1": "/T1", "Planet2": "/T2", "Planet3": "/T3", "Menu": "/Menu", "GameOver": "/GameOver",
      "BadCol1": "/Hazard1", "BadCol2": "/Hazard2", "BadEfect": "/BadEfect",
      "EfectGreen1": "/Green1", "EfectGreen2": "/Green2"},
    "TimerSystem": {"complete": "/Menu", "StarsThree": "/Menu/Three", "StarsTwo": "/Menu/Two",
      "StarsOne": "/Menu/One", "systemGeral": "."}}},
  {"name": "Stages", "components": {"Animator": {}, "GreenEfectDisable": {"systemGeral": "/Level")") +
         greenStages + R"(}}},
  {"name": "T1", "components": {"Animator": {}, "gameSystem1": {}}},
  {"name": "T2", "active": false, "components": {"Animator": {}, "gameSystem2": {}}},
  {"name": "T3", "active": false, "components": {"Animator": {}, "gameSystem3": {}}},
  {"name": "Shoots", "children": [{"name": "S1"}, {"name": "S2", "active": false}, {"name": "S3", "active": false}]},
  {"name": "Hazard1", "active": false, "components": {"BadCollider1Script": {"GameOver": "/GameOver", "RedEfect": "/BadEfect", "ShootPlanets": "/Shoots"}}},
  {"name": "Hazard2", "active": false, "components": {"BadCollider1Script": {"GameOver": "/GameOver", "RedEfect": "/BadEfect", "ShootPlanets": "/Shoots"}}},
  {"name": "Menu", "active": )" +
         (menuActive ? "true" : "false") + R"(, "components": {"levelComplete": {}}, "children": [
    {"name": "Three"}, {"name": "Two", "active": false}, {"name": "One", "active": false}]},
  {"name": "GameOver", "active": false},
  {"name": "BadEfect", "active": false},
  {"name": "Green1", "active": false},
  {"name": "Green2", "active": false}
]})";
}

TrainingTarget& targetOn(SceneObject& o) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<TrainingTarget*>(c.get())) return *t;
  throw std::runtime_error("no training target on " + o.path());
}

struct Training {
  TestWorld w;
  explicit Training(const std::string& scene = trainingScene()) {
    w.loadJson(scene);
    w.step();
  }
  GameSystemGeral& geral() { return w.get<GameSystemGeral>("/Level"); }
  TimerSystem& timer() { return w.get<TimerSystem>("/Level"); }
  TrainingTarget& target(const char* path) { return targetOn(w.obj(path)); }
  // A contact with the target, whatever touched it.
  void strike(const char* path) { target(path).onContactBegin(w.obj("/Shoots/S1")); }
  void touchHazard(const char* hazard) { w.get<BadCollider1Script>(hazard).onContactBegin(w.obj("/Shoots/S1")); }
  std::string shown(std::initializer_list<const char*> paths) {
    std::string out;
    for (const char* p : paths) out += w.obj(p).activeSelf() ? '1' : '0';
    return out;
  }
};

const std::initializer_list<const char*> kBoard = {"/Shoots/S1", "/Shoots/S2", "/Shoots/S3", "/T1", "/T2", "/T3",
                                                   "/Hazard1",   "/Hazard2",   "/Green1",    "/Green2", "/Menu"};

TEST(Training, EachTargetStruckMovesTheBoardOneRow) {
  struct Row {
    const char* strike;
    int count;
    const char* board;  // kBoard, 1 = shown
  };
  const Row rows[] = {
      {nullptr, 0, "10010000000"},
      {"/T1", 1, "01011010100"},
      {"/T1", 1, "01011010100"},  // the same target again counts once
      {"/T2", 2, "00111111010"},
      {"/T3", 3, "00011111101"},
      {"/T2", 3, "00011111101"},
  };
  Training t;
  for (const Row& r : rows) {
    if (r.strike) t.strike(r.strike);
    t.w.step();
    EXPECT_EQ(t.geral().NumeroDeColisoes, r.count) << (r.strike ? r.strike : "start");
    EXPECT_EQ(t.shown(kBoard), r.board) << "after striking " << (r.strike ? r.strike : "nothing");
  }
  // Every frame re-applies the row: an object switched behind the conductor's back goes back.
  t.w.obj("/Shoots/S3").setActive(true);
  t.w.step();
  EXPECT_FALSE(t.w.obj("/Shoots/S3").activeSelf());
}

TEST(Training, TargetsCountOnceAndDriveTheirOwnParameter) {
  Training t;
  struct Case {
    const char* target;
    const char* parameter;
  };
  for (const Case& c : {Case{"/T1", "colidido"}, Case{"/T2", "colidido2"}, Case{"/T3", "colidido"}}) {
    t.w.obj(c.target).setActive(true);
    t.w.step();
    TrainingTarget* target = &t.target(c.target);
    EXPECT_FALSE(t.w.get<Animator>(c.target).getBool(c.parameter));
    t.strike(c.target);
    t.strike(c.target);
    EXPECT_EQ(target->SumCol, 1);
    EXPECT_TRUE(target->_colidido);
    t.w.step();
    EXPECT_TRUE(t.w.get<Animator>(c.target).getBool(c.parameter)) << c.target;
  }
  EXPECT_FALSE(t.w.get<Animator>("/T2").getBool("colidido"));
  EXPECT_EQ(t.geral().NumeroDeColisoes, 3);
}

TEST(Training, EachHazardEndsTheLevelItsOwnWay) {
  struct Case {
    const char* hazard;
    int hitsBefore;
    const char* shoots;  // S1 S2 S3 after the touch
  };
  const Case cases[] = {
      {"/Hazard1", 1, "000"},  // second shot in play: both later shoot planets hidden
      {"/Hazard1", 2, "000"},  // the count would show S3; the hazard hides it again
      {"/Hazard2", 2, "000"},
      {"/Hazard2", 1, "010"},  // the second hazard spares shoot planet 2
  };
  for (const Case& c : cases) {
    Training t;
    const char* targets[] = {"/T1", "/T2"};
    for (int i = 0; i < c.hitsBefore; ++i) {
      t.strike(targets[i]);  // one hit a frame, as in play
      t.w.step();
    }
    EXPECT_EQ(t.shown({"/GameOver", "/BadEfect"}), "00");
    t.touchHazard(c.hazard);
    t.w.step();
    EXPECT_EQ(t.shown({"/GameOver", "/BadEfect"}), "11") << c.hazard << " after " << c.hitsBefore;
    EXPECT_EQ(t.shown({"/Shoots/S1", "/Shoots/S2", "/Shoots/S3"}), c.shoots) << c.hazard << " after " << c.hitsBefore;
    // The flag is never cleared: the panel comes back in every later frame.
    t.w.obj("/GameOver").setActive(false);
    t.w.step();
    EXPECT_TRUE(t.w.obj("/GameOver").activeSelf());
  }
}

TEST(Training, RatingByTimeAtTheThirdHit) {
  struct Case {
    float seconds;
    const char* stars;  // Three Two One shown
  };
  const Case cases[] = {{4.0f, "100"},  {10.0f, "100"}, {10.01f, "010"}, {15.0f, "010"},
                        {15.01f, "001"}, {40.0f, "001"}};
  for (const Case& c : cases) {
    Training t;
    // A stopped clock holds the time exactly.
    t.timer().VariavelStop = 0.0f;
    t.timer().ScoreTimer = c.seconds;
    t.w.step();
    EXPECT_EQ(t.shown({"/Menu/Three", "/Menu/Two", "/Menu/One"}), "100") << "no rating before the third hit";
    for (const char* target : {"/T1", "/T2", "/T3"}) {
      t.strike(target);
      t.w.step();
    }
    t.w.step();
    EXPECT_EQ(t.timer().ScoreTimer, c.seconds);
    EXPECT_EQ(t.shown({"/Menu/Three", "/Menu/Two", "/Menu/One"}), c.stars) << c.seconds << " s";
  }
}

TEST(Training, ClockStopsTheFrameAfterTheEndMarkerIsSeen) {
  Training t;
  const float dt = 1.0f / 60.0f;
  for (const char* target : {"/T1", "/T2"}) {
    t.strike(target);
    t.w.step(30);
  }
  t.strike("/T3");
  t.w.step();  // the menu (and its end marker) is shown in this frame's ticks
  EXPECT_TRUE(t.w.obj("/Menu").activeSelf());
  EXPECT_FALSE(t.w.get<levelComplete>("/Menu").EndGame);
  float before = t.timer().ScoreTimer;
  t.w.step();  // the marker starts; the clock still counts this frame
  EXPECT_TRUE(t.w.get<levelComplete>("/Menu").EndGame);
  EXPECT_FLOAT_EQ(t.timer().ScoreTimer, before + dt);
  EXPECT_EQ(t.timer().VariavelStop, 0.0f);
  float stopped = t.timer().ScoreTimer;
  t.w.step(120);
  EXPECT_EQ(t.timer().ScoreTimer, stopped);
  EXPECT_EQ(t.shown({"/Menu/Three", "/Menu/Two", "/Menu/One"}), "100");
}

TEST(Training, EndMarkerActiveFromTheStartAlwaysGivesThreeStars) {
  Training t(trainingScene(/*menuActive=*/true));
  t.w.step(60 * 20);  // twenty seconds before the first hit
  EXPECT_LT(t.timer().ScoreTimer, 0.1f) << "the clock stopped in the first frame";
  for (const char* target : {"/T1", "/T2", "/T3"}) {
    t.strike(target);
    t.w.step(60);
  }
  EXPECT_EQ(t.geral().NumeroDeColisoes, 3);
  EXPECT_EQ(t.shown({"/Menu/Three", "/Menu/Two", "/Menu/One"}), "100");
}

TEST(Training, GreenStagesFollowTheCountAFrameLate) {
  Training t(trainingScene(false, R"(, "stage1": true, "stage2": true)"));
  auto& stages = t.w.get<GreenEfectDisable>("/Stages");
  auto& anim = t.w.get<Animator>("/Stages");
  t.w.step(3);
  EXPECT_TRUE(stages.stage1 && stages.stage2) << "count 0 keeps the scene's values";
  EXPECT_TRUE(anim.getBool("Stage1") && anim.getBool("Stage2"));

  struct Row {
    const char* strike;
    bool stage1, stage2;
  };
  const Row rows[] = {{"/T1", true, true}, {"/T2", false, true}, {"/T3", true, false}};
  for (const Row& r : rows) {
    bool shown1 = stages.stage1, shown2 = stages.stage2;
    t.strike(r.strike);
    t.w.step();  // the conductor ticks first in this scene, so the stages see the new count now
    EXPECT_EQ(stages.stage1, r.stage1) << r.strike;
    EXPECT_EQ(stages.stage2, r.stage2) << r.strike;
    EXPECT_EQ(anim.getBool("Stage1"), shown1) << r.strike << ": the parameters still show the old stage";
    EXPECT_EQ(anim.getBool("Stage2"), shown2) << r.strike;
    t.w.step();
    EXPECT_EQ(anim.getBool("Stage1"), r.stage1) << r.strike;
    EXPECT_EQ(anim.getBool("Stage2"), r.stage2) << r.strike;
  }
}

TEST(Training, GreenEffectsHiddenAtStartComeBackWithTheirRow) {
  TestWorld w;
  std::string scene = trainingScene();
  // The green effects start shown here; DisableDing hides both when it starts.
  for (std::string name : {"Green1", "Green2"}) {
    std::string hidden = R"({"name": ")" + name + R"(", "active": false})";
    scene.replace(scene.find(hidden), hidden.size(), R"({"name": ")" + name + R"("})");
  }
  scene.replace(scene.rfind("]}"), 2,
                R"(, {"name": "Ding", "components": {"DisableDing": {"EfectGreen1": "/Green1", "EfectGreen2": "/Green2"}}}]})");
  w.loadJson(scene);
  w.step(3);
  EXPECT_FALSE(w.obj("/Green1").activeSelf());
  EXPECT_FALSE(w.obj("/Green2").activeSelf());
  targetOn(w.obj("/T1")).onContactBegin(w.obj("/T1"));
  w.step();
  EXPECT_TRUE(w.obj("/Green1").activeSelf());
  EXPECT_FALSE(w.obj("/Green2").activeSelf());
}

}  // namespace
}  // namespace of::test

namespace of::test {
namespace {

// End to end with real physics: the first shoot planet flung at the first target.
TEST(Training, RealFlingStrikesTheFirstTargetAndBringsTheSecondShot) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Main Camera", "components": {"Camera": {}}},
    {"name": "Level", "components": {"GameSystemGeral": {"system1": "/T1", "system2": "/T2", "system3": "/T3",
      "badCollider1": "/Hazard1", "badCollider2": "/Hazard1", "ShootPlanet1": "/S1", "ShootPlanet2": "/S2",
      "ShootPlanet3": "/S2", "Planet1": "/T1", "Planet2": "/T2", "Planet3": "/T3", "Menu": "/Menu",
      "GameOver": "/GameOver", "BadCol1": "/Hazard1", "BadCol2": "/Hazard1", "BadEfect": "/GameOver",
      "EfectGreen1": "/Green1", "EfectGreen2": "/Green1"}}},
    {"name": "S1", "position": [0, -5], "components": {"Rigidbody2D": {"bullet": true}, "CircleCollider2D": {"radius": 0.3},
      "LineRenderer": {}, "DgragShoot": {"BallPower": 3, "rb": ".", "minimumpower": [-5, -5], "Maximumpower": [5, 5]}}},
    {"name": "S2", "active": false},
    {"name": "T1", "position": [0, 3], "components": {"CircleCollider2D": {"radius": 0.5}, "Animator": {}, "gameSystem1": {}}},
    {"name": "T2", "active": false, "components": {"gameSystem2": {}}},
    {"name": "T3", "active": false, "components": {"gameSystem3": {}}},
    {"name": "Hazard1", "active": false, "components": {"BadCollider1Script": {}}},
    {"name": "Menu", "active": false}, {"name": "GameOver", "active": false}, {"name": "Green1", "active": false}
  ]})");
  w.step();
  w.press({0, -5});
  w.step();
  w.move({0, -7});
  w.step();
  w.release({0, -7});
  w.step(120);
  EXPECT_EQ(targetOn(w.obj("/T1")).SumCol, 1);
  EXPECT_EQ(w.get<GameSystemGeral>("/Level").NumeroDeColisoes, 1);
  EXPECT_FALSE(w.obj("/S1").activeSelf());
  EXPECT_TRUE(w.obj("/S2").activeSelf());
  EXPECT_TRUE(w.obj("/T2").activeSelf());
  EXPECT_TRUE(w.obj("/Green1").activeSelf());
  EXPECT_TRUE(w.get<Animator>("/T1").getBool("colidido"));
}

}  // namespace
}  // namespace of::test
