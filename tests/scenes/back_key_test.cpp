// The back key takes one step back everywhere in the shipped scenes: level, pause panel,
// level select, menu; the menu asks before quitting. One press is one step.
#include <gtest/gtest.h>

#include "platform/core/scripted_input.h"
#include "tests/support/fresh_progress.h"
#include "tests/support/scene_play.h"

namespace of::test {
namespace {

class BackKeyScenes : public FreshProgress {};

// One press takes two frames: the first hands the key to the scene, the second lets a scene change
// finish, so callers can check the scene name at once.
void pressBack(TestWorld& w) {
  w.back();
  w.step();
  w.step();  // a scene load lands at the end of the frame
}

TEST_F(BackKeyScenes, FromALevelThreePressesReachTheMenuAndTheMenuAsksBeforeQuitting) {
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("MW1");
  w.step(20);
  pressBack(w);
  EXPECT_EQ(w.world().activeSceneName(), "MW1");
  EXPECT_TRUE(w.active("/Frame/Canvas/PauseMenu"));
  // Time stands still here but w.step() still runs frames, so the next press is heard while
  // paused.
  EXPECT_EQ(w.world().time().timeScale, 0.0f);
  pressBack(w);
  EXPECT_EQ(w.world().activeSceneName(), "SelectMW");
  EXPECT_EQ(w.world().time().timeScale, 1.0f);  // the way out resumed time
  pressBack(w);
  // The rest works on the Menu scene's objects, so the test stops here if another scene is active.
  ASSERT_EQ(w.world().activeSceneName(), "Menu");
  w.step(3);
  pressBack(w);
  EXPECT_TRUE(w.active("/Canvas/ConfirmQuit"));
  EXPECT_FALSE(w.world().quitRequested());
  pressBack(w);  // back again: stay
  EXPECT_FALSE(w.active("/Canvas/ConfirmQuit"));
  EXPECT_FALSE(w.world().quitRequested());
  // The press before closed the question; it must be open again before its Quit button can be
  // tapped.
  pressBack(w);
  tapObject(w, "/Canvas/ConfirmQuit/Quit");
  EXPECT_TRUE(w.world().quitRequested());
}

TEST_F(BackKeyScenes, AnEndPanelGoesBackToTheLevelSelect) {
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("MW1");
  w.step(20);
  w.press({0, -4});
  w.step();
  // A pull of 3 units to the right sends the planet left.
  w.release({3, -4});  // into the wall
  ASSERT_TRUE(stepUntil(w, [&] { return w.active("/Frame/Canvas/GameOver"); }, 180));
  w.step();
  pressBack(w);
  EXPECT_EQ(w.world().activeSceneName(), "SelectMW");
}

struct Way {
  const char* scene;
  const char* pausePanel;  // empty: the scene has none
};

// The base class is taken by TestWithParam, so the fixture zeroes the static progress records
// itself, before and after each scene.
class BackKeyEverywhere : public ::testing::TestWithParam<Way> {
 protected:
  void SetUp() override { zeroProgressRecords(); }
  void TearDown() override { zeroProgressRecords(); }
};

TEST_P(BackKeyEverywhere, LeadsToTheMenu) {
  const Way c = GetParam();
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene(c.scene);
  w.step(20);
  // Looks at the first character, so the panel must be "" and not null when there is none. Endless
  // and Level2 thus take two presses, Tutorial and SelectAND one.
  if (*c.pausePanel) {
    pressBack(w);
    EXPECT_TRUE(w.active(c.pausePanel)) << c.scene;
  }
  pressBack(w);
  EXPECT_EQ(w.world().activeSceneName(), "Menu") << c.scene;
}

// The scene name becomes the test name, so it must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, BackKeyEverywhere,
                         ::testing::Values(Way{"Endless", "/Canvas/PauseMenu"},
                                           Way{"Level2", "/Frame/Canvas/PauseMenu"}, Way{"Tutorial", ""},
                                           Way{"SelectAND", ""}),
                         [](const auto& info) { return std::string(info.param.scene); });

TEST(BackKeyInput, AScriptedBackIsOnePressWithNoPosition) {
  ScriptedInput in;
  ASSERT_EQ(ScriptedInput::parse(R"({"format": 1, "events": [{"frame": 2, "press": [10, 20]},
                                     {"frame": 3, "key": "back"}]})",
                                 "t", in),
            "");
  Input input;
  input.beginFrame(in.at(2));
  // Frame 3 carries only the key: the finger put down in frame 2 stays held, at its old position.
  input.beginFrame(in.at(3));
  EXPECT_TRUE(input.back());
  EXPECT_EQ(input.position(), (Vec2{10, 20}));
  EXPECT_TRUE(input.held());
  // back() only looks, takeBack() uses the press up; after it both answer false within the same
  // frame.
  EXPECT_TRUE(input.takeBack());
  EXPECT_FALSE(input.back());  // one step per press
  EXPECT_FALSE(input.takeBack());
  input.beginFrame({});
  EXPECT_FALSE(input.back());
  // An unknown key name, then a key and a press in one event. The message must name the file and
  // the event's index.
  for (const char* bad : {R"({"format": 1, "events": [{"frame": 1, "key": "home"}]})",
                          R"({"format": 1, "events": [{"frame": 1, "key": "back", "press": [0, 0]}]})"}) {
    ScriptedInput b;
    EXPECT_NE(ScriptedInput::parse(bad, "bad.json", b).find("bad.json:/events/0"), std::string::npos) << bad;
  }
}

}  // namespace
}  // namespace of::test
