// A whole level on real physics: three shots at three targets on two turning orbits, with a
// hazard, walls, the clock, the time star, the recorder and a save system; then the game
// program run again on the same data folder shows what the level saved.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>

#include "campaign/last_planet.h"
#include "campaign/normal_planet.h"
#include "campaign/orbit_change_collor.h"
#include "platform/core/ui/graphics.h"
#include "tests/support/fresh_progress.h"

using namespace of;
using of::test::TestWorld;

namespace {

std::filesystem::path levelRoot() { return TestWorld::fixturesRoot() / "campaign" / "level"; }

std::map<std::string, int> runProgram(const std::string& args) {
  std::string cmd = std::string(OF_BINARY) + " --headless " + args + " 2>/dev/null";
  std::map<std::string, int> out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (std::fgets(buf, sizeof buf, p)) {
    std::string line(buf);
    auto eq = line.find('=');
    if (eq != std::string::npos) out[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
  }
  EXPECT_EQ(pclose(p), 0) << cmd;
  return out;
}

// Drags away from the target so the shot flies straight at where it is now; the drag is as
// long as the launcher's box allows on its longer axis.
void shootAt(TestWorld& w, const std::string& target) {
  const Vec2 launch{0, -6};
  Vec3 t = w.obj(target).position();
  Vec2 dir{t.x - launch.x, t.y - launch.y};
  float scale = 5.0f / std::max(std::fabs(dir.x), std::fabs(dir.y));
  Vec2 press{0, 0};
  w.press(press);
  w.step();
  w.move({press.x - dir.x * scale * 0.5f, press.y - dir.y * scale * 0.5f});
  w.step();
  w.release({press.x - dir.x * scale, press.y - dir.y * scale});
  w.step();
}

template <class Target>
bool waitForHit(TestWorld& w, const std::string& target, int maxFrames = 120) {
  for (int i = 0; i < maxFrames; ++i) {
    if (w.get<Target>(target)._colidido) return true;
    w.step();
  }
  return false;
}

class LevelEndToEnd : public of::test::FreshProgress {
 protected:
  void SetUp() override {
    FreshProgress::SetUp();
    dataDir = std::filesystem::temp_directory_path() /
              ("of-campaign-e2e-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::filesystem::remove_all(dataDir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dataDir);
    FreshProgress::TearDown();
  }
  std::filesystem::path dataDir;
};

}  // namespace

TEST_F(LevelEndToEnd, ThreeShotsFinishTheLevelInsideTheLimitAndTheNextRunLoadsIt) {
  {
    TestWorld w(levelRoot(), dataDir);
    w.loadScene("Level1");
    w.step(20);

    shootAt(w, "/Orbit1/T1");
    ASSERT_TRUE(waitForHit<NormalPlanet>(w, "/Orbit1/T1"));
    w.step();
    EXPECT_FALSE(w.active("/ShootPlanets/SP1"));
    EXPECT_TRUE(w.active("/ShootPlanets/SP2"));
    EXPECT_TRUE(w.active("/Orbit2/T2"));
    EXPECT_TRUE(w.active("/Hazard"));
    w.step(10);

    shootAt(w, "/Orbit2/T2");
    ASSERT_TRUE(waitForHit<NormalPlanet>(w, "/Orbit2/T2"));
    w.step(10);

    shootAt(w, "/Orbit1/T3");
    ASSERT_TRUE(waitForHit<LastPlanet>(w, "/Orbit1/T3"));
    w.step(10);

    EXPECT_EQ(w.log().count("GAME OVER"), 0u);
    EXPECT_FALSE(w.active("/Canvas/GameOver"));
    EXPECT_FALSE(w.get<OrbitChangeCollor>("/Orbit1")._missBool);
    EXPECT_TRUE(w.get<LastPlanet>("/Orbit1/T3").LevelComplete);
    EXPECT_TRUE(w.active("/Canvas/EndMenu"));
    EXPECT_TRUE(w.active("/Sun"));
    float finish = w.get<of::Slider>("/Canvas/Clock").value();
    EXPECT_GT(finish, 1.0f);
    EXPECT_LT(finish, 20.0f);
    w.step(30);
    EXPECT_EQ(w.get<of::Slider>("/Canvas/Clock").value(), finish);  // the clock stopped
    EXPECT_TRUE(w.active("/Canvas/EndMenu/Star"));
    EXPECT_EQ(Data2::MW1, 1);
    EXPECT_EQ(Data::ValueLevels, 2);
    EXPECT_EQ(Data::MWStars, 1);
    EXPECT_EQ(w.store().get("MW1", -1), 1);
    EXPECT_EQ(w.store().get("ValueLevels", -1), 2);
    EXPECT_EQ(w.store().get("AllStars", -1), 1);
  }  // the session writes the store file as it ends

  // A fresh process on the same data folder, started straight in the level: its per-frame
  // writers must not replace the saved values.
  const std::string common = " --scenes " + levelRoot().string() + " --data-dir " + dataDir.string() +
                             " --frames 30 --print-store";
  auto level = runProgram("--scene Level1" + common);
  EXPECT_EQ(level["ValueLevels"], 2);
  EXPECT_EQ(level["MW1"], 1);
  EXPECT_EQ(level["MWStars"], 1);
  EXPECT_EQ(level["AllStars"], 1);
  auto select = runProgram("--scene Select" + common);
  EXPECT_EQ(select["ValueLevels"], 2);
  EXPECT_EQ(select["MW1"], 1);
  EXPECT_EQ(select.size(), 49u);
}
