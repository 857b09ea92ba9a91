// The end panels of a campaign level, played through the shipped scenes: the game-over panel
// says why the attempt ended, the end-of-level menu shows and keeps the best time, a tenth
// level is its galaxy's moment, and neither panel leaves the pause button to open over it.
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/aim_preview.h"
#include "campaign/cronometro.h"
#include "campaign/end_reason.h"
#include "campaign/galaxy_complete.h"
#include "campaign/level_times.h"
#include "campaign/orbit_script.h"
#include "menu/button_script.h"
#include "platform/core/ui/graphics.h"
#include "tests/support/fresh_progress.h"
#include "tests/support/scene_play.h"

namespace of::test {
namespace {

// These paths hold both in the shipped levels and in the scenes the tests below build from the
// level_frame prefab.
constexpr const char* kGameOver = "/Frame/Canvas/GameOver";
constexpr const char* kEndMenu = "/Frame/Canvas/EndMenu";
constexpr const char* kPause = "/Frame/Canvas/PauseButton";

std::string text(TestWorld& w, const std::string& path) { return w.get<Text>(path).text; }

class EndPanels : public FreshProgress {};

// The planet in play and its aim preview.
std::string firstShot(TestWorld& w) {
  // Takes the first child that is active together with its parents, and returns an empty path when
  // there is none, which the caller must check before using it.
  for (SceneObject* s : w.obj("/ShootPlanets").children())
    if (s->activeInHierarchy()) return s->path();
  return "";
}

TEST_F(EndPanels, AShotIntoAHazardSaysHitAHazard) {
  // The preview finds a drag whose flight meets a hazard; releasing it plays that shot.
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("MW10");
  w.step(30);
  std::string shot = firstShot(w);
  ASSERT_FALSE(shot.empty());
  Vec3 at = w.obj(shot).position();
  Vec2 press{at.x, at.y + 2.0f};  // a press anywhere starts the drag
  w.press(press);
  w.step();
  auto& aim = w.get<AimPreview>(shot + "/Aim");
  std::optional<Vec2> drag;
  // Tries up to 121 angles with 3 pulls each, one frame per drag. The break leaves only the inner
  // loop; the !drag condition ends the outer one.
  for (int deg = -60; deg <= 60 && !drag; deg += 1) {
    for (float pull : {1.5f, 2.5f, 3.5f}) {
      float a = static_cast<float>(deg) * 3.14159265f / 180.0f;
      // The angle is measured from straight down: 0 degrees with a pull of 1.5 ends 1.5 below the
      // press, and 30 degrees with 2.5 ends 1.25 to the left and about 2.17 below.
      Vec2 to{press.x - pull * std::sin(a), press.y - pull * std::cos(a)};
      w.move(to);
      w.step();
      // Asked after the step, since the preview has to run a frame with the new drag.
      if (aim.meets() == AimPreview::Meets::Hazard) {
        drag = to;
        break;
      }
    }
  }
  ASSERT_TRUE(drag) << "no drag meets a hazard";
  // Released at the very point just previewed and in the next frame, before the moving board has
  // drifted from what the preview saw.
  w.release(*drag);
  ASSERT_TRUE(stepUntil(w, [&] { return w.active(kGameOver); }, 180));
  w.step();
  EXPECT_EQ(text(w, std::string(kGameOver) + "/Reason"), EndReason::kHazard);
  EXPECT_NE(text(w, std::string(kGameOver) + "/Hint"), "");
  EXPECT_FALSE(w.active(kPause));
}

TEST_F(EndPanels, AShotOffTheScreenSaysLostInSpace) {
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("MW1");
  w.step(30);
  w.press({0, -4});
  w.step();
  // The pull goes 3 units to the right of the press, and the planet flies the opposite way.
  w.release({3, -4});  // flung to the left, into the wall
  w.step();
  ASSERT_TRUE(stepUntil(w, [&] { return w.active(kGameOver); }, 180));
  w.step();
  EXPECT_EQ(text(w, std::string(kGameOver) + "/Reason"), EndReason::kLost);
  EXPECT_FALSE(w.active(kPause));
}

TEST_F(EndPanels, AClockRunFullSaysOutOfTimeAndEndsTheAttempt) {
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("MW1");
  float limit = w.get<Slider>("/Frame/Canvas/Clock").maxValue;
  // The bar's maximum is in seconds and a step is 1/60 s, so a limit of 40 would be 2400 frames.
  int frames = static_cast<int>(std::ceil(limit * 60.0f));
  // Stops half a second short to show that the panel isn't early; the 90 frames allowed next reach
  // one second past the limit.
  w.step(frames - 30);
  EXPECT_FALSE(w.active(kGameOver));  // not before the bar is full
  ASSERT_TRUE(stepUntil(w, [&] { return w.active(kGameOver); }, 90));
  w.step();
  EXPECT_EQ(text(w, std::string(kGameOver) + "/Reason"), EndReason::kTime);
  // With the planets gone no further shot can be made, so the attempt is really over and not just
  // covered by a panel.
  EXPECT_FALSE(w.active("/ShootPlanets"));
  EXPECT_FALSE(w.active(kPause));
  EXPECT_FALSE(w.active(kEndMenu));
}

// One orbit turn of every orbit in the level: after it the board is where it was.
int fullTurnFrames(TestWorld& w) {
  // Finds the slowest orbit: moveSpeed is in degrees per second, so 45 takes 360 / 45 = 8 s, or
  // 480 frames. The board is back in place after that time only if the faster orbits also make
  // whole turns in it. Orbits with speed 0 are skipped, as they would divide by zero, and a level
  // where nothing turns gives 0.
  float turn = 0;
  for (SceneObject* o : w.world().sceneOrder())
    if (auto* orbit = o->getComponent<orbitScript>(); orbit && orbit->moveSpeed != 0) {
      float t = 360.0f / std::fabs(orbit->moveSpeed);
      turn = std::max(turn, t);
    }
  return static_cast<int>(std::lround(turn * 60.0f));
}

TEST_F(EndPanels, TheBestTimeIsStoredAndASlowerRunKeepsIt) {
  TestWorld w(TestWorld::gameScenesRoot());
  LevelReplay r = loadLevelReplay("MW1");
  w.loadScene("MW1");
  playReplay(w, r);
  ASSERT_TRUE(stepUntil(w, [&] { return w.get<LevelTimes>(std::string(kEndMenu) + "/Times").recorded; }, 10));
  // Copied out by value, because loading the scene again below replaces the component it comes
  // from.
  const float taken = w.get<Cronometro>("/Frame/Canvas/Clock").Timer;
  // The default of -1 can't be mistaken for a time, so a missing key fails the comparison. The
  // store holds whole milliseconds: 7.25 s is kept as 7250.
  const int32_t first = w.store().get("BestTimeMW1", -1);
  EXPECT_EQ(first, static_cast<int32_t>(std::lround(taken * 1000.0)));
  EXPECT_TRUE(w.active(std::string(kEndMenu) + "/NewBest"));
  EXPECT_NE(text(w, std::string(kEndMenu) + "/Times").find(LevelTimes::seconds(first)), std::string::npos);
  EXPECT_FALSE(w.active(kPause));

  // The same shots a full orbit turn later: the same level, finished slower.
  w.loadScene("MW1");
  // Must follow the load, since it reads the speeds of the orbits in the scene.
  int wait = fullTurnFrames(w);
  ASSERT_GT(wait, 0);
  // After a whole turn the targets stand where the recorded shots expect them, while the clock has
  // kept running; so the same shots win with a longer time.
  playReplay(w, r, wait);
  ASSERT_TRUE(stepUntil(w, [&] { return w.get<LevelTimes>(std::string(kEndMenu) + "/Times").recorded; }, 10));
  auto& times = w.get<LevelTimes>(std::string(kEndMenu) + "/Times");
  EXPECT_GT(times.takenMs, first);
  // The slower run must show its own time in takenMs and still leave both the store and bestMs
  // alone.
  EXPECT_EQ(w.store().get("BestTimeMW1", -1), first);
  EXPECT_EQ(times.bestMs, first);
  EXPECT_FALSE(w.active(std::string(kEndMenu) + "/NewBest"));
}

TEST_F(EndPanels, TheMilkyWaysTenthLevelLeadsOnToAndromeda) {
  TestWorld w(TestWorld::gameScenesRoot());
  LevelReplay r = loadLevelReplay("MW10");
  w.loadScene("MW10");
  // From the first frame the line shows, the level's own star is in its count.
  const std::string stars = std::string(kEndMenu) + "/GalaxyStars";
  std::string firstShown;
  // Plays the replay frame by frame, where playReplay would show only the end, so as to catch the
  // first text of the line. A count of 0 shown for a single frame would fail.
  for (int f = 0; f < r.frames; ++f) {
    w.session().frame(r.script.at(f), 1.0f / 60.0f);
    if (firstShown.empty() && w.active(stars)) firstShown = text(w, stars);
  }
  ASSERT_TRUE(w.active(kEndMenu));
  EXPECT_EQ(firstShown, "1 / 10 stars in MILKY WAY");
  w.step();
  EXPECT_EQ(text(w, std::string(kEndMenu) + "/Title"), "MILKY WAY COMPLETE");
  EXPECT_EQ(text(w, stars), "1 / 10 stars in MILKY WAY");
  EXPECT_FALSE(w.active(std::string(kEndMenu) + "/Next"));
  ASSERT_TRUE(w.active(std::string(kEndMenu) + "/NextGalaxy"));
  tapObject(w, std::string(kEndMenu) + "/NextGalaxy");
  // The objects looked up from here on belong to the Menu scene, so the test must not go on in
  // another one.
  ASSERT_EQ(w.world().activeSceneName(), "Menu");
  w.step(2);
  EXPECT_EQ(w.get<ButtonScript>("/Carousel").AMathResult, 1);  // the second galaxy
  EXPECT_EQ(w.store().get("MenuGalaxy"), 0);                    // read once
  // The carousel needs time to turn to the second galaxy; 300 frames allow it five seconds.
  ASSERT_TRUE(stepUntil(w, [&] { return w.active("/Canvas/Names/AND"); }, 300));
  EXPECT_FALSE(w.active("/Canvas/Names/MW"));
}

// Any galaxy's tenth level, built from the frame alone: the time star names the level.
struct TenthLevel {
  // The star and recorder are component type names, pasted into the scene text; the title and
  // button are the words expected on the panel.
  const char* star;
  const char* recorder;
  const char* title;
  const char* button;
  // Counted from 0, so the Milky Way is 0 and its tenth level leads to 1. The last galaxy has none
  // after it and stays at 3.
  int nextGalaxy;
};

class GalaxyMoment : public ::testing::TestWithParam<TenthLevel> {
 protected:
  void SetUp() override { zeroProgressRecords(); }
  void TearDown() override { zeroProgressRecords(); }
};

TEST_P(GalaxyMoment, TheTenthLevelNamesItsGalaxyAndTheWayOn) {
  const TenthLevel c = GetParam();
  // The scene is built from text, but its prefab and the Menu scene loaded at the end come from
  // the shipped folder.
  TestWorld w(TestWorld::gameScenesRoot());
  std::string scene = std::string(R"({"format": 1, "objects": [
    {"prefab": "prefabs/level_frame.json", "overrides": {"Canvas/Clock": {"components": {"Cronometro": {"lastPlanet": "/Last"}}}}},
    {"name": "Last", "components": {"LastPlanet": {"Menu": "/Frame/Canvas/EndMenu"}}},
    {"name": "ShootPlanets"},
    {"name": "Progress", "components": {")") + c.recorder + R"(": {"lastPlanet": "/Last", "Level": 10}, ")" + c.star +
                      R"(": {"lastPlanet": "/Last", "cronometro": "/Frame/Canvas/Clock", "LevelTime": 40, "Star": "/Frame/Canvas/EndMenu/Star"}}}]})";
  w.loadJson(scene);
  w.step(10);
  // Calls the contact handler directly, which wins the level without a shot; the planet itself
  // stands in as the other object.
  w.get<LastPlanet>("/Last").onContactBegin(w.obj("/Last"));
  w.step(3);
  EXPECT_EQ(text(w, std::string(kEndMenu) + "/Title"), c.title);
  EXPECT_EQ(text(w, std::string(kEndMenu) + "/NextGalaxy/Label"), c.button);
  EXPECT_NE(text(w, std::string(kEndMenu) + "/GalaxyStars").find("1 / 10 stars"), std::string::npos);
  EXPECT_FALSE(w.active(std::string(kEndMenu) + "/Next"));
  w.get<GalaxyComplete>(kEndMenu).GoToNextGalaxy();
  w.step();
  ASSERT_EQ(w.world().activeSceneName(), "Menu");
  w.step(2);
  EXPECT_EQ(w.get<ButtonScript>("/Carousel").AMathResult, c.nextGalaxy);
}

// The star's type name serves as the test name, so each row needs a different one.
INSTANTIATE_TEST_SUITE_P(
    Galaxies, GalaxyMoment,
    ::testing::Values(TenthLevel{"TMW10", "Level_ID", "MILKY WAY COMPLETE", "NEXT GALAXY", 1},
                      TenthLevel{"TAND10", "LID_AND", "ANDROMEDA COMPLETE", "NEXT GALAXY", 2},
                      TenthLevel{"TBE10", "LID_BE", "BLACK EYE COMPLETE", "NEXT GALAXY", 3},
                      TenthLevel{"TBOD10", "LID_BOD", "ALL GALAXIES DONE", "MENU", 3}),
    [](const auto& info) { return std::string(info.param.star); });

// The end menu's lines follow what they show: a star counted, a time limit changed or a line
// overwritten shows in the next frame, however long the menu has stood still before.
TEST_F(EndPanels, TheEndMenuLinesFollowTheirValues) {
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadJson(R"({"format": 1, "objects": [
    {"prefab": "prefabs/level_frame.json", "overrides": {"Canvas/Clock": {"components": {"Cronometro": {"lastPlanet": "/Last"}}}}},
    {"name": "Last", "components": {"LastPlanet": {"Menu": "/Frame/Canvas/EndMenu"}}},
    {"name": "ShootPlanets"},
    {"name": "Progress", "components": {"Level_ID": {"lastPlanet": "/Last", "Level": 10}, "TMW10":
      {"lastPlanet": "/Last", "cronometro": "/Frame/Canvas/Clock", "LevelTime": 40, "Star": "/Frame/Canvas/EndMenu/Star"}}}]})");
  w.step(10);
  w.get<LastPlanet>("/Last").onContactBegin(w.obj("/Last"));
  // Half a second without any change, so that lines which are only rewritten when needed have
  // settled before the values move.
  w.step(30);
  const std::string stars = std::string(kEndMenu) + "/GalaxyStars", times = std::string(kEndMenu) + "/Times";
  ASSERT_EQ(text(w, stars), "1 / 10 stars in MILKY WAY");
  ASSERT_NE(text(w, times).find("star time 40 s"), std::string::npos);

  // A second flag beside the level's own star, so the line goes from 1 to 2, and back to 1 when it
  // is cleared.
  Data2::MW4 = 1;
  w.step();
  EXPECT_EQ(text(w, stars), "2 / 10 stars in MILKY WAY");
  Data2::MW4 = 0;
  w.step();
  EXPECT_EQ(text(w, stars), "1 / 10 stars in MILKY WAY");

  w.get<TMW10>("/Progress").LevelTime = 55;
  w.step();
  EXPECT_NE(text(w, times).find("star time 55 s"), std::string::npos);

  // The values stay the same and only the shown texts change, so lines that compared just the
  // values with their last ones would keep the wrong words.
  w.get<Text>(stars).text = "something else";
  w.get<Text>(times).text = "";
  w.step();
  EXPECT_EQ(text(w, stars), "1 / 10 stars in MILKY WAY");
  EXPECT_NE(text(w, times).find("star time 55 s"), std::string::npos);
}

// The counterpart to the tenth level: the same end menu must keep its plain title and Next button,
// with no galaxy line.
TEST_F(EndPanels, AnEarlierLevelKeepsItsNextButton) {
  TestWorld w(TestWorld::gameScenesRoot());
  LevelReplay r = loadLevelReplay("MW1");
  w.loadScene("MW1");
  playReplay(w, r);
  w.step();
  EXPECT_TRUE(w.active(std::string(kEndMenu) + "/Next"));
  EXPECT_FALSE(w.active(std::string(kEndMenu) + "/NextGalaxy"));
  EXPECT_FALSE(w.active(std::string(kEndMenu) + "/GalaxyStars"));
  EXPECT_EQ(text(w, std::string(kEndMenu) + "/Title"), "LEVEL COMPLETE");
}

}  // namespace
}  // namespace of::test
