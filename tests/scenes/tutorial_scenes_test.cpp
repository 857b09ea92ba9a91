// The shipped tutorial and training scenes, played through their recorded replays: the
// tutorial is finished, the training earns its three stars and keeps no record, and the
// scenes' wiring does what a player sees (the tap that closes the video never flings the
// planet; a slow run costs stars; a hazard shows the game-over panel).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "campaign/bad_collider1_script.h"
#include "campaign/last_planet.h"
#include "platform/core/scripted_input.h"
#include "tests/support/test_world.h"
#include "tutorial/dgragshoottutorial.h"
#include "tutorial/game_system_geral.h"
#include "tutorial/timer_system.h"
#include "tutorial/videodisable.h"

namespace of::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Replay {
  ScriptedInput script;
  std::string level;
  int frames = 0;
};

Replay readReplay(const std::string& file) {
  Replay r;
  std::string path = (TestWorld::gameScenesRoot() / "replays" / file).string();
  EXPECT_EQ(ScriptedInput::load(path, r.script), "");
  std::ifstream in(path);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, true, true);
  r.level = doc.value("level", std::string());
  r.frames = doc.value("frames", 0);
  EXPECT_GT(r.frames, r.script.lastFrame());
  return r;
}

// Loads the replay's scene; `before` may change the fresh scene before its first frame.
template <class F>
void playReplay(TestWorld& w, const Replay& r, F before) {
  w.loadScene(r.level);
  before();
  for (int f = 0; f < r.frames; ++f) w.session().frame(r.script.at(f), kDt);
}
void playReplay(TestWorld& w, const Replay& r) {
  playReplay(w, r, [] {});
}

// ---- tutorial

const char* const kSlingshot = "/ShootPlanets/FirstShot/Slingshot";
const char* const kFirstPlanet = "/ShootPlanets/FirstShot/S1";
const Vec2 kCloseButton{540, 1660};  // the video panel's button, in screen pixels

TEST(TutorialScene, ReplayFinishesTheTutorialWithItsEndMenu) {
  TestWorld w(TestWorld::gameScenesRoot());
  Replay r = readReplay("Tutorial.json");
  EXPECT_EQ(r.level, "Tutorial");
  playReplay(w, r);
  EXPECT_EQ(w.world().activeSceneName(), "Tutorial");
  EXPECT_TRUE(w.get<LastPlanet>("/Orbits/Orbit1/T2").LevelComplete);
  EXPECT_TRUE(w.active("/Frame/Canvas/EndMenu"));
  EXPECT_FALSE(w.active("/Frame/Canvas/GameOver"));
  EXPECT_EQ(w.log().count("GAME OVER"), 0u);
  EXPECT_FALSE(w.active("/Frame/Canvas/VideoPanel"));
  EXPECT_TRUE(w.get<dgragshoottutorial>(kSlingshot).Touch);
  EXPECT_FALSE(w.active("/Frame/Canvas/Instructions"));
  EXPECT_FALSE(w.active("/Frame/Canvas/Hand"));
}

TEST(TutorialScene, TheTapThatClosesTheVideoDoesNotShootNorHideTheInstructions) {
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("Tutorial");
  w.step(30);
  ASSERT_TRUE(w.active("/Frame/Canvas/VideoPanel"));
  EXPECT_FALSE(w.active(kFirstPlanet));
  Vec3 start = w.obj(kFirstPlanet).position();

  w.pressScreen(kCloseButton, w.frame());
  w.releaseScreen(kCloseButton, w.frame() + 4);
  w.step(40);
  EXPECT_TRUE(w.get<videodisable>("/Tutorial").videofechou);
  EXPECT_FALSE(w.active("/Frame/Canvas/VideoPanel"));
  ASSERT_TRUE(w.active(kFirstPlanet));
  Vec3 now = w.obj(kFirstPlanet).position();
  EXPECT_FLOAT_EQ(now.x, start.x);
  EXPECT_FLOAT_EQ(now.y, start.y);
  EXPECT_FLOAT_EQ(w.get<Rigidbody2D>(kFirstPlanet).velocity().x, 0.0f);
  EXPECT_FLOAT_EQ(w.get<Rigidbody2D>(kFirstPlanet).velocity().y, 0.0f);
  // That press came before the close: the instructions and the hand wait for the next one.
  EXPECT_FALSE(w.get<dgragshoottutorial>(kSlingshot).Touch);
  EXPECT_TRUE(w.active("/Frame/Canvas/Instructions"));
  EXPECT_TRUE(w.active("/Frame/Canvas/Hand"));

  w.press({start.x, start.y}, w.frame());
  w.step(2);
  EXPECT_TRUE(w.get<dgragshoottutorial>(kSlingshot).Touch);
  EXPECT_FALSE(w.active("/Frame/Canvas/Instructions"));
  EXPECT_FALSE(w.active("/Frame/Canvas/Hand"));
}

// ---- training

const char* const kTraining = "/Training";
const char* const kMenu = "/Frame/Canvas/EndMenu";

TEST(TrainingScene, ReplayEarnsThreeStarsAndKeepsNoRecord) {
  TestWorld w(TestWorld::gameScenesRoot());
  Replay r = readReplay("Level2.json");
  EXPECT_EQ(r.level, "Level2");
  playReplay(w, r);
  EXPECT_EQ(w.world().activeSceneName(), "Level2");
  EXPECT_EQ(w.get<GameSystemGeral>(kTraining).NumeroDeColisoes, 3);
  TimerSystem& clock = w.get<TimerSystem>(kTraining);
  EXPECT_LE(clock.ScoreTimer, TimerSystem::kThreeStarSeconds);
  EXPECT_EQ(clock.VariavelStop, 0.0f) << "the clock stops with the end menu";
  EXPECT_TRUE(w.active(kMenu));
  EXPECT_TRUE(w.active(std::string(kMenu) + "/StarsThree"));
  EXPECT_FALSE(w.active(std::string(kMenu) + "/StarsTwo"));
  EXPECT_FALSE(w.active(std::string(kMenu) + "/StarsOne"));
  EXPECT_FALSE(w.active("/Frame/Canvas/GameOver"));
  EXPECT_EQ(w.log().count("GAME OVER"), 0u);
  EXPECT_EQ(w.store().size(), 0u) << "the training writes nothing to the store";
}

// The same three shots on a clock that starts late, by just enough to miss a rating's limit
// (half a second over it, whatever the replay's own time): the end menu shows the rating earned.
struct SlowRun {
  float missedLimit;  // seconds: the rating limit the late clock just misses
  const char* shown;
  std::vector<const char*> hidden;
};

class TrainingRating : public ::testing::TestWithParam<SlowRun> {};

TEST_P(TrainingRating, EndMenuShowsTheStarsTheTimeEarned) {
  const SlowRun& run = GetParam();
  float ownTime = 0;
  {
    TestWorld first(TestWorld::gameScenesRoot());
    playReplay(first, readReplay("Level2.json"));
    ownTime = first.get<TimerSystem>(kTraining).ScoreTimer;
  }
  ASSERT_GT(ownTime, 0.0f);
  TestWorld w(TestWorld::gameScenesRoot());
  float late = run.missedLimit - ownTime + 0.5f;
  playReplay(w, readReplay("Level2.json"), [&] { w.get<TimerSystem>(kTraining).ScoreTimer = late; });
  ASSERT_TRUE(w.active(kMenu));
  EXPECT_TRUE(w.active(std::string(kMenu) + "/" + run.shown));
  for (const char* h : run.hidden) EXPECT_FALSE(w.active(std::string(kMenu) + "/" + h)) << h;
}

INSTANTIATE_TEST_SUITE_P(ByTime, TrainingRating,
                         ::testing::Values(SlowRun{TimerSystem::kThreeStarSeconds, "StarsTwo", {"StarsThree", "StarsOne"}},
                                           SlowRun{TimerSystem::kTwoStarSeconds, "StarsOne", {"StarsThree", "StarsTwo"}}),
                         [](const auto& info) { return std::string(info.param.shown); });

// Each hazard, once touched, shows the game-over panel and the red flash.
class TrainingHazard : public ::testing::TestWithParam<const char*> {};

TEST_P(TrainingHazard, TouchShowsTheGameOverPanel) {
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("Level2");
  w.step(2);
  ASSERT_TRUE(w.active("/ShootPlanets/S1"));
  // Revealed and touched, as a shot into it would.
  w.obj(GetParam()).setActive(true);
  w.get<BadCollider1Script>(GetParam()).onContactBegin(w.obj("/ShootPlanets/S1"));
  w.step(2);
  EXPECT_TRUE(w.active("/Frame/Canvas/GameOver"));
  EXPECT_TRUE(w.active("/Frame/Canvas/RedFlash"));
  EXPECT_FALSE(w.active("/ShootPlanets")) << "no further shot";
  EXPECT_FALSE(w.active(kMenu));
}

INSTANTIATE_TEST_SUITE_P(BothHazards, TrainingHazard,
                         ::testing::Values("/Orbits/Orbit2/BadCol1", "/Orbits/Orbit1/BadCol2"),
                         [](const auto& info) { return std::string(info.index == 0 ? "First" : "Second"); });

}  // namespace
}  // namespace of::test
