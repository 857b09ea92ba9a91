// Every recorded replay still plays to its outcome in the real scenes: from a fresh store each
// level completes inside its time, earning the star and opening the next level; played one
// after another in one store, a galaxy's ten fill its counter and its stars, and all forty
// show every challenge badge on the menu.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/scripted_input.h"
#include "progress/progress_records.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

struct Galaxy {
  const char* code;
  const char* counterKey;
  const char* starsKey;
};
const Galaxy kGalaxies[] = {{"MW", "ValueLevels", "MWStars"},
                            {"AND", "ValueLevelsAND", "ANDStars"},
                            {"BE", "ValueLevelsBE", "BEStars"},
                            {"BOD", "ValueLevelsBOD", "BODStars"}};

struct Level {
  const Galaxy* galaxy;
  int number;
  std::string name() const { return galaxy->code + std::to_string(number); }
};

void PrintTo(const Level& l, std::ostream* os) { *os << l.name(); }

std::vector<Level> allLevels() {
  std::vector<Level> out;
  for (const Galaxy& g : kGalaxies)
    for (int n = 1; n <= 10; ++n) out.push_back({&g, n});
  return out;
}

// Plays a level's replay file in the scene it names, from that scene's first frame.
void playReplay(TestWorld& w, const std::string& level) {
  std::string path = (TestWorld::gameScenesRoot() / "replays" / (level + ".json")).string();
  ScriptedInput script;
  ASSERT_EQ(ScriptedInput::load(path, script), "");
  std::ifstream in(path);
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, true, true);
  int frames = doc.value("frames", 0);
  ASSERT_GT(frames, script.lastFrame());
  ASSERT_EQ(doc.value("level", std::string()), level);
  w.loadScene(level);
  for (int f = 0; f < frames; ++f) w.session().frame(script.at(f), 1.0f / 60.0f);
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

class CampaignReplay : public ::testing::TestWithParam<Level> {};

TEST_P(CampaignReplay, CompletesTheLevelWithItsStarFromAFreshStore) {
  zeroProgressRecords();
  const Level& l = GetParam();
  TestWorld w(TestWorld::gameScenesRoot());
  playReplay(w, l.name());
  EXPECT_EQ(w.world().activeSceneName(), l.name());
  EXPECT_TRUE(anyLevelComplete(w.world()));
  EXPECT_EQ(w.store().get(l.name()), 1) << "the time star";
  EXPECT_EQ(w.store().get(l.galaxy->counterKey), l.number < 10 ? l.number + 1 : 10);
  EXPECT_EQ(w.log().count("GAME OVER"), 0u);
  EXPECT_TRUE(w.active("/Frame/Canvas/EndMenu"));
  EXPECT_FALSE(w.active("/Frame/Canvas/GameOver"));
  zeroProgressRecords();
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignReplay, ::testing::ValuesIn(allLevels()),
                         [](const auto& info) { return info.param.name(); });

// The whole campaign in one store, galaxy by galaxy, then the menu's badges.
TEST(CampaignInOneStore, EachGalaxyFillsItsCounterAndStarsAndAllFortyShowEveryBadge) {
  zeroProgressRecords();
  TestWorld w(TestWorld::gameScenesRoot());
  for (const Galaxy& g : kGalaxies) {
    SCOPED_TRACE(g.code);
    for (int n = 1; n <= 10; ++n) {
      playReplay(w, g.code + std::to_string(n));
      EXPECT_EQ(w.store().get(g.code + std::to_string(n)), 1) << g.code << n;
    }
    w.step(2);  // the save system's totals trail the flags by a frame
    EXPECT_EQ(w.store().get(g.counterKey), 10);
    EXPECT_EQ(w.store().get(g.starsKey), 10);
  }
  EXPECT_EQ(w.store().get("AllStars"), 40);
  w.loadScene("Menu");
  w.step(3);
  for (int k = 1; k <= 5; ++k) {
    std::string c = "/Canvas/Badges/C" + std::to_string(k);
    EXPECT_TRUE(w.active(c + "/Badge")) << c;
    EXPECT_FALSE(w.active(c + "/Open")) << c;
  }
  zeroProgressRecords();
}

}  // namespace
}  // namespace of::test
