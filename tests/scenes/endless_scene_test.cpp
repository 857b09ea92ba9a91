// The real endless scene: its recorded run, played with the seed it was recorded with from a
// fresh store, clears at least three systems and leaves the best score in the store; and the
// scene is wired as the run needs (every slot turning about the sun, its pair hidden until
// its turn, the game-over panel's buttons reloading this scene or the menu with time running).
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <numeric>
#include <nlohmann/json.hpp>

#include "endless/endless_mode_system.h"
#include "endless/game_over_call.h"
#include "endless/orbits_endless.h"
#include "platform/core/scripted_input.h"
#include "platform/core/ui/graphics.h"
#include "progress/progress_records.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

class EndlessScene : public ::testing::Test {
 protected:
  void SetUp() override {
    EndlessModeSystem::HighScore = 0;
    zeroProgressRecords();
  }
  void TearDown() override { EndlessModeSystem::HighScore = 0; }
};

struct Replay {
  ScriptedInput script;
  int frames = 0;
  uint64_t seed = 0;
};

Replay loadReplay() {
  const std::string path = (TestWorld::gameScenesRoot() / "replays" / "Endless.json").string();
  Replay r;
  EXPECT_EQ(ScriptedInput::load(path, r.script), "");
  std::ifstream in(path);
  const nlohmann::json doc = nlohmann::json::parse(in);
  EXPECT_EQ(doc.value("level", std::string()), "Endless");
  r.frames = doc.value("frames", 0);
  r.seed = doc.value("seed", uint64_t{0});
  EXPECT_GT(r.frames, r.script.lastFrame());
  return r;
}

EndlessModeSystem& systemOf(TestWorld& w) { return w.get<EndlessModeSystem>("/System"); }

TEST_F(EndlessScene, ReplayClearsThreeSystemsAndKeepsTheBestScore) {
  const Replay replay = loadReplay();
  TestWorld w(TestWorld::gameScenesRoot());
  w.world().random().seed(replay.seed);  // as orbitfling --seed does before the first scene
  w.loadScene("Endless");
  ASSERT_EQ(w.world().activeSceneIndex(), 5);
  int bestSeen = -1;
  for (int f = 0; f < replay.frames; ++f) {
    w.session().frame(replay.script.at(f), 1.0f / 60.0f);
    bestSeen = std::max(bestSeen, systemOf(w).Score);
    ASSERT_FALSE(w.get<GameOverCall>("/Canvas/GameOver").Activated) << "game over at frame " << f;
  }
  EXPECT_GE(systemOf(w).Score, 3);
  EXPECT_EQ(systemOf(w).Score, bestSeen) << "a score never falls within a run";
  EXPECT_EQ(EndlessModeSystem::HighScore, systemOf(w).Score);
  EXPECT_EQ(w.store().get("HighScore"), systemOf(w).Score);
  EXPECT_EQ(w.get<Text>("/Canvas/Best").text, std::to_string(systemOf(w).Score));
  EXPECT_EQ(w.get<Text>("/Canvas/SystemLabel").text, "SYSTEM " + std::to_string(systemOf(w).Score + 1));
}

TEST_F(EndlessScene, ReplayWithAnotherSeedDoesNotClearTheSameSystems) {
  // The run depends on the drawn systems: the recorded drags only fit the seed they were made with.
  const Replay replay = loadReplay();
  TestWorld w(TestWorld::gameScenesRoot());
  w.world().random().seed(replay.seed + 1);
  w.loadScene("Endless");
  for (int f = 0; f < replay.frames; ++f) w.session().frame(replay.script.at(f), 1.0f / 60.0f);
  EXPECT_LT(systemOf(w).Score, 3);
}

TEST_F(EndlessScene, SlotsTurnAboutTheSunAndShowTheirPairOnlyInTurn) {
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("Endless");
  const Vec3 sun = w.obj("/Sun").position();
  std::vector<int> ids;
  for (SceneObject* o : w.world().sceneOrder())
    if (auto* slot = o->getComponent<OrbitsEndless>()) {
      ids.push_back(slot->PlanetID);
      EXPECT_NEAR(o->position().x, sun.x, 1e-4f) << o->path();
      EXPECT_NEAR(o->position().y, sun.y, 1e-4f) << o->path();
      EXPECT_FALSE(slot->ActualPlanet.get()->activeSelf()) << o->path() << ": target hidden until its turn";
      EXPECT_FALSE(slot->ShootPlanet.get()->activeSelf()) << o->path() << ": shoot planet hidden until its turn";
      EXPECT_EQ(slot->ActualPlanet.get()->parent(), o) << o->path() << ": the target rides on its slot";
    }
  std::sort(ids.begin(), ids.end());
  std::vector<int> oneToFourteen(14);
  std::iota(oneToFourteen.begin(), oneToFourteen.end(), 1);
  EXPECT_EQ(ids, oneToFourteen);
}

TEST_F(EndlessScene, GameOverButtonsReloadEndlessOrTheMenuWithTimeRunning) {
  struct Case {
    const char* button;
    int loads;
  } cases[] = {{"/Canvas/GameOver/Retry", 5}, {"/Canvas/GameOver/Menu", 0}};
  for (const Case& c : cases) {
    TestWorld w(TestWorld::gameScenesRoot());
    w.loadScene("Endless");
    w.step();
    w.world().setTimeScale(0.0f);  // as if paused before the game over
    w.obj("/Canvas/GameOver").setActive(true);
    w.step();
    const Vec3 at = w.obj(c.button).position();
    w.pressScreen({at.x, at.y});
    w.releaseScreen({at.x, at.y}, w.frame() + 1);
    w.step(3);
    EXPECT_EQ(w.world().activeSceneIndex(), c.loads) << c.button;
    EXPECT_FLOAT_EQ(w.world().time().timeScale, 1.0f) << c.button;
  }
}

}  // namespace
}  // namespace of::test
