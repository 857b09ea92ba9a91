/*
 * Presses the scene buttons and checks which scene is active afterwards, how many scenes were
 * loaded, and what becomes of the time scale and the quit request. Most presses go through the
 * world's lookup of an operation by name, followed by one step, because a requested load is
 * carried out or refused in the step and not in the call. Each case starts from its own TestWorld,
 * so load counts and logs start afresh.
 */
#include <gtest/gtest.h>

#include "campaign/scene_buttons.h"
#include "tests/support/test_world.h"

using namespace of;
using of::test::TestWorld;

namespace {

std::filesystem::path buttonsRoot() { return TestWorld::fixturesRoot() / "campaign" / "buttons"; }

// Calls an operation by name, as a UI button does.
template <class C>
void press(TestWorld& w, const char* operation) {
  // A failed ASSERT returns only from this helper, so the calling test still goes on to its own
  // checks.
  ASSERT_TRUE(w.world().callOperation(w.get<C>("/Buttons"), operation));
  w.step();
}

}  // namespace

TEST(SceneButtons, EachLoadsItsScene) {
  struct Case {
    const char* start;
    std::function<void(TestWorld&)> click;
    int index;
  };
  const Case cases[] = {
      {"4", [](TestWorld& w) { press<NextLevel>(w, "ProximoNivel"); }, 5},
      {"0", [](TestWorld& w) { press<NextLevel>(w, "ProximoNivel"); }, 1},
      {"1", [](TestWorld& w) { press<RestartButton>(w, "RestartGame"); }, 3},
      {"5", [](TestWorld& w) { press<RestartLevel2>(w, "RestartGame"); }, 2},
      {"5", [](TestWorld& w) { press<GoToMenuButton>(w, "RestartGame"); }, 0},
  };
  for (const Case& c : cases) {
    TestWorld w(buttonsRoot());
    w.loadScene(c.start);
    c.click(w);
    EXPECT_EQ(w.world().activeSceneIndex(), c.index) << "from scene " << c.start;
    // The count includes the starting scene: one load by the test and one by the button.
    EXPECT_EQ(w.world().scenesLoaded(), 2u);
  }
}

TEST(SceneButtons, RestartWithTheActiveIndexReloadsTheLevelAfresh) {
  TestWorld w(buttonsRoot());
  w.loadScene("3");
  // The id is copied before the press because the reload replaces the object. The index is 3 both
  // before and after, so only a new id and the load count can show that the scene was reloaded.
  ObjectId before = w.obj("/Buttons").id();
  press<RestartButton>(w, "RestartGame");
  EXPECT_EQ(w.world().activeSceneIndex(), 3);
  EXPECT_EQ(w.world().scenesLoaded(), 2u);
  EXPECT_FALSE(w.obj("/Buttons").id() == before);
}

TEST(SceneButtons, MissingSceneIsReportedAndTheCurrentSceneStays) {
  // Two scenes, neither named "Level2"; the active one is the last.
  const std::function<void(SceneObject&)> clicks[] = {
      [](SceneObject& o) { o.world().addComponent<NextLevel>(o).ProximoNivel(); },
      [](SceneObject& o) {
        auto& b = o.world().addComponent<RestartButton>(o);
        // With two scenes the valid indices are 0 and 1, so 9 lies past the end, and the next
        // click tries the negative side.
        b.Level = 9;
        b.RestartGame();
      },
      [](SceneObject& o) {
        auto& b = o.world().addComponent<RestartButton>(o);
        b.Level = -1;
        b.RestartGame();
      },
      [](SceneObject& o) { o.world().addComponent<RestartLevel2>(o).RestartGame(); },
  };
  // The clicks are lambdas without names, so this number tells which one failed.
  int which = 0;
  for (auto& click : clicks) {
    TestWorld w(TestWorld::fixturesRoot() / "campaign" / "two_scenes");
    w.loadScene("Level1");
    click(w.obj("/Root"));
    // The log is cleared after the click, so the single line expected below must come from the
    // step that refuses the load.
    w.log().clear();
    w.step();
    EXPECT_EQ(w.world().activeSceneIndex(), 1) << which;
    EXPECT_EQ(w.world().scenesLoaded(), 1u) << which;
    EXPECT_NE(w.find("/Root"), nullptr) << which;
    ASSERT_EQ(w.log().lines().size(), 1u) << which;
    EXPECT_NE(w.log().lines()[0].find("staying in the current scene"), std::string::npos) << w.log().lines()[0];
    ++which;
  }
}

TEST(SceneButtons, PauseAndResumeSetTheTimeScaleOnlyOnce) {
  TestWorld w(buttonsRoot());
  w.loadScene("1");
  auto& pause = w.get<PauseGame>("/Buttons");
  pause.ResumeTheGame();  // while not paused: no change
  EXPECT_EQ(w.world().time().timeScale, 1.0f);
  press<PauseGame>(w, "PauseTheGame");
  // The second pause happens at scale 0. If that 0 were remembered as the scale to restore, the
  // last resume would end at 0 and not at 1.
  press<PauseGame>(w, "PauseTheGame");
  EXPECT_EQ(w.world().time().timeScale, 0.0f);
  EXPECT_EQ(w.world().time().delta, 0.0f);
  // A scene load keeps the time scale; only ResumeTheGame restores it.
  press<GoToMenuButton>(w, "RestartGame");
  EXPECT_EQ(w.world().time().timeScale, 0.0f);
  // This PauseGame belongs to the newly loaded scene and is not the one that paused, so resuming
  // can't depend on anything kept in the old component. For the same reason the reference taken at
  // the start must not be used after the load.
  press<PauseGame>(w, "ResumeTheGame");
  EXPECT_EQ(w.world().time().timeScale, 1.0f);
}

TEST(SceneButtons, QuitAsksThePlatformToEnd) {
  TestWorld w(buttonsRoot());
  w.loadScene("1");
  EXPECT_FALSE(w.world().quitRequested());
  press<ApplicationManager>(w, "Quit");
  EXPECT_TRUE(w.world().quitRequested());
}
