// Every recorded replay still plays to its outcome in the real scenes, from a fresh store:
// the levels complete inside their time, earning the star and opening the next level.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/scripted_input.h"
#include "progress/progress_records.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Plays a replay file in the scene it names; returns the world for inspection.
int playReplay(TestWorld& w, const std::string& file) {
  std::string path = (TestWorld::gameScenesRoot() / "replays" / file).string();
  ScriptedInput script;
  std::string err = ScriptedInput::load(path, script);
  EXPECT_EQ(err, "");
  std::ifstream in(path);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, true, true);
  int frames = doc.value("frames", 0);
  EXPECT_GT(frames, script.lastFrame());
  w.loadScene(doc.value("level", std::string()));
  for (int f = 0; f < frames; ++f) w.session().frame(script.at(f), 1.0f / 60.0f);
  return frames;
}

bool anyLevelComplete(World& world) {
  for (SceneObject* o : world.sceneOrder())
    for (auto& c : o->components())
      if (std::string(c->typeName()) == "LastPlanet") {
        auto v = world.registry().field(*c, "LevelComplete");
        if (v && v->get<bool>()) return true;
      }
  return false;
}

class CampaignReplay : public ::testing::TestWithParam<int> {};

TEST_P(CampaignReplay, CompletesTheLevelWithItsStarFromAFreshStore) {
  zeroProgressRecords();
  int n = GetParam();
  TestWorld w(TestWorld::gameScenesRoot());
  playReplay(w, "MW" + std::to_string(n) + ".json");
  EXPECT_EQ(w.world().activeSceneName(), "MW" + std::to_string(n));
  EXPECT_TRUE(anyLevelComplete(w.world()));
  EXPECT_EQ(w.store().get("MW" + std::to_string(n)), 1) << "the time star";
  EXPECT_EQ(w.store().get("ValueLevels"), n < 10 ? n + 1 : 10);
  EXPECT_EQ(w.log().count("GAME OVER"), 0u);
  EXPECT_TRUE(w.active("/Frame/Canvas/EndMenu"));
  EXPECT_FALSE(w.active("/Frame/Canvas/GameOver"));
}

INSTANTIATE_TEST_SUITE_P(MilkyWay, CampaignReplay, ::testing::Range(1, 11),
                         [](const auto& info) { return "MW" + std::to_string(info.param); });

}  // namespace
}  // namespace of::test
