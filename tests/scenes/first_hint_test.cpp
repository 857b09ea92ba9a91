// The first level's hint stays until the first shot strikes a planet; other levels never
// show it. Played on the shipped scenes with the level's own replay.
#include <gtest/gtest.h>

#include "campaign/normal_planet.h"
#include "tests/support/fresh_progress.h"
#include "tests/support/scene_play.h"

namespace of::test {
namespace {

constexpr const char* kHint = "/Frame/Canvas/FirstHint";

class FirstHint : public FreshProgress {};

TEST_F(FirstHint, ShowsOnTheFirstLevelUntilAPlanetIsStruck) {
  TestWorld w(TestWorld::gameScenesRoot());
  LevelReplay r = loadLevelReplay("MW1");
  w.loadScene("MW1");
  w.step(2);
  EXPECT_TRUE(w.active(kHint));
  bool struck = false;
  for (int f = 2; f < r.frames && !struck; ++f) {
    w.session().frame(r.script.at(f), 1.0f / 60.0f);
    for (SceneObject* o : w.world().sceneOrder())
      if (auto* p = o->getComponent<NormalPlanet>(); p && p->_colidido) struck = true;
    if (!struck) {
      ASSERT_TRUE(w.active(kHint)) << "frame " << f;
    }
  }
  ASSERT_TRUE(struck);
  w.step();
  EXPECT_FALSE(w.active(kHint));
}

TEST_F(FirstHint, OtherLevelsNeverShowIt) {
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("MW2");
  w.step(2);
  EXPECT_FALSE(w.active(kHint));
}

}  // namespace
}  // namespace of::test
