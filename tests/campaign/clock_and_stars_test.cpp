/*
 * Builds small scenes from JSON in which a last planet, a clock with its slider and a time star
 * refer to each other by path, then checks when the star is earned and what reaches the store.
 * Most star tests set the time scale to 0 so the clock keeps its scene value, step, call finish
 * and step again. Results show in three places that must agree: the static progress value, the
 * stored key and the Star object. The last test follows the clock alone through running, pausing
 * and stopping.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/cronometro.h"
#include "campaign/time_star.h"
#include "tests/support/fresh_progress.h"

using namespace of;
using of::test::TestWorld;

namespace {

// The clock's object comes before the star's, so the star reads a slider already set in the same
// frame; one test below needs the opposite order and writes its own scene. Star begins inactive,
// so finding it active later shows that it was earned.
std::string levelScene(const std::string& starClass, float timer, int levelTime, float sliderMax, bool whole) {
  return R"({"format": 1, "objects": [
    {"name": "Last", "components": {"LastPlanet": {}}},
    {"name": "Canvas", "children": [{"name": "Clock", "components": {"Slider": {"minValue": 0, "maxValue": )" +
         std::to_string(sliderMax) + R"(, "wholeNumbers": )" + (whole ? "true" : "false") + R"(}}}]},
    {"name": "Level", "components": {"Cronometro": {"Timer": )" + std::to_string(timer) +
         R"(, "Slider": "/Canvas/Clock", "lastPlanet": "/Last"}}},
    {"name": "TimeStar", "components": {")" + starClass + R"(": {"lastPlanet": "/Last", "cronometro": "/Level", "LevelTime": )" +
         std::to_string(levelTime) + R"(, "Star": "/Star"}}},
    {"name": "Star", "active": false}]})";
}

// Reports the contact by calling the handler directly, so the scene needs no bodies or colliders.
// The clock and the star react only in later frames, so callers must step the world afterwards.
void finish(TestWorld& w) { w.get<LastPlanet>("/Last").onContactBegin(w.obj("/Last")); }

// The limit is compared with what the slider shows, not with the raw timer, so sliderMax and whole
// can change the outcome. The what text becomes the test name and must be unique, without spaces.
struct StarCase {
  const char* what;
  const char* cls;
  const char* key;
  float timer;
  int levelTime;
  float sliderMax;
  bool whole;
  bool earned;
};

class TimeStars : public of::test::FreshProgress, public ::testing::WithParamInterface<StarCase> {};

}  // namespace

TEST_P(TimeStars, StarAgainstTheLimit) {
  const StarCase& c = GetParam();
  TestWorld w;
  w.loadJson(levelScene(c.cls, c.timer, c.levelTime, c.sliderMax, c.whole));
  w.world().setTimeScale(0);  // the clock holds its scene value: the reading is exactly the finish time
  w.step();
  finish(w);
  w.step(2);
  EXPECT_EQ(findProgressKey(c.key)->get(), c.earned ? 1 : 0);
  // The default of -1 tells a missing key from a stored 0: an unearned star must still have
  // written its 0.
  EXPECT_EQ(w.store().get(c.key, -1), c.earned ? 1 : 0);
  EXPECT_EQ(w.active("/Star"), c.earned);
}

// On the limit the classes differ. With 10 s against 10, TMW9 and TMW10 give the star, while TMW1,
// TMW8, TAND1, TAND10, TBE9 and TBOD10 refuse it. The same split decides a limit of 0 at time 0:
// TMW1 fails and TMW9 passes. Giving all classes one shared comparison would break some of these
// cases.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimeStars,
    ::testing::Values(StarCase{"inside", "TMW1", "MW1", 9.5f, 10, 100, false, true},
                      StarCase{"on_the_limit_strict", "TMW1", "MW1", 10, 10, 100, false, false},
                      StarCase{"on_the_limit_mw8", "TMW8", "MW8", 10, 10, 100, false, false},
                      StarCase{"on_the_limit_mw9", "TMW9", "MW9", 10, 10, 100, false, true},
                      StarCase{"on_the_limit_mw10", "TMW10", "MW10", 10, 10, 100, false, true},
                      StarCase{"on_the_limit_and1", "TAND1", "AND1", 10, 10, 100, false, false},
                      StarCase{"on_the_limit_and10", "TAND10", "AND10", 10, 10, 100, false, false},
                      StarCase{"on_the_limit_be9", "TBE9", "BE9", 10, 10, 100, false, false},
                      StarCase{"on_the_limit_bod10", "TBOD10", "BOD10", 10, 10, 100, false, false},
                      StarCase{"over_mw9", "TMW9", "MW9", 10.25f, 10, 100, false, false},
                      StarCase{"just_inside_be5", "TBE5", "BE5", 9.99f, 10, 100, false, true},
                      StarCase{"zero_limit_never", "TMW1", "MW1", 0, 0, 100, false, false},
                      StarCase{"zero_limit_mw9_at_zero", "TMW9", "MW9", 0, 0, 100, false, true},
                      // The slider holds its upper end: 12 s shows as 8 and is inside 10.
                      StarCase{"slider_clamps_high", "TAND3", "AND3", 12, 10, 8, false, true},
                      // Whole numbers: 9.6 shows as 10, on the limit.
                      StarCase{"whole_rounds_up_strict", "TBOD2", "BOD2", 9.6f, 10, 100, true, false},
                      StarCase{"whole_rounds_up_mw10", "TMW10", "MW10", 9.6f, 10, 100, true, true},
                      StarCase{"whole_rounds_down", "TBOD2", "BOD2", 9.4f, 10, 100, true, true}),
    [](const auto& info) { return std::string(info.param.what); });

class TimeStarFamily : public of::test::FreshProgress {};

TEST_F(TimeStarFamily, EachOfTheFortyClassesSetsOnlyItsOwnFlagAndKey) {
  for (auto& g : kGalaxies)
    for (auto& f : g.flags) {
      // The progress values are static and outlive each TestWorld, and the fixture's setup runs
      // once for the whole test. Without this the flag earned by one class would still be 1 when
      // the next is checked.
      zeroProgressRecords();
      TestWorld w;
      // A class is named by its key with a T in front, so key BE7 loads TBE7. One second against a
      // limit of 10 is inside whether or not the class accepts a tie.
      w.loadJson(levelScene("T" + std::string(f.key), 1, 10, 100, false));
      w.world().setTimeScale(0);
      w.step();
      finish(w);
      w.step();
      for (auto& k : allProgressKeys()) EXPECT_EQ(k.get(), k.key == f.key ? 1 : 0) << "T" << f.key << " and " << k.key;
      // One entry in the store shows that the class wrote its own key and no other, not even a 0.
      ASSERT_EQ(w.store().size(), 1u) << "T" << f.key;
      EXPECT_EQ(w.store().get(f.key, -1), 1) << "T" << f.key;
    }
}

TEST_F(TimeStarFamily, KeyIsWrittenEveryFrameBeforeTheLevelIsComplete) {
  TestWorld w;
  w.loadJson(levelScene("TBE7", 0, 10, 100, false));
  w.step();
  EXPECT_EQ(w.store().get("BE7", -1), 0);
  Data2::BE7 = 1;  // earned on an earlier run and loaded by a save system
  w.step();
  EXPECT_EQ(w.store().get("BE7", -1), 1);
  // Erasing the key shows that the write is repeated each frame and does not wait for the value to
  // change.
  w.store().erase("BE7");
  w.step();
  EXPECT_EQ(w.store().get("BE7", -1), 1);
  // A loaded 1 does not show the star by itself; nothing has finished the level in this run.
  EXPECT_FALSE(w.active("/Star"));
}

TEST_F(TimeStarFamily, StarEarnedInAnEarlierFrameIsKeptWhenTheFinalReadingIsOver) {
  // The star ticks before the clock here: in the frame of the finish it reads 9.99 s, the
  // clock then adds its last frame and shows 10.0.
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Last", "components": {"LastPlanet": {}}},
    {"name": "Clock", "components": {"Slider": {"minValue": 0, "maxValue": 100}}},
    {"name": "TimeStar", "components": {"TMW1": {"lastPlanet": "/Last", "cronometro": "/Level", "LevelTime": 10, "Star": "/Star"}}},
    {"name": "Level", "components": {"Cronometro": {"Timer": 9.99, "Slider": "/Clock", "lastPlanet": "/Last"}}},
    {"name": "Star", "active": false}]})");
  w.world().setTimeScale(0);
  w.step();
  finish(w);
  w.world().setTimeScale(1);
  // Time runs again only for this frame: 9.99 + 0.1 = 10.09, over the limit of 10. A star that
  // judged the final reading afresh and took back its result would fail the checks below.
  w.step(1, 0.1f);  // the clock's last increment takes it to 10.09
  EXPECT_NEAR(w.get<of::Slider>("/Clock").value(), 10.09f, 1e-4);
  w.step(3);
  EXPECT_EQ(Data2::MW1, 1);
  EXPECT_TRUE(w.active("/Star"));
}

// Frames last 1/60 s, so 30 + 30 running frames make 1.0 s and the 60 paused ones add nothing. The
// frame after finish is the 61st to count, giving 61/60; then StopValue is 0 and the timer stays
// put.
TEST(Cronometro, CountsScaledTimeAndStopsAfterTheFrameThatSeesTheFinish) {
  TestWorld w;
  w.loadJson(levelScene("TMW1", 0, 10, 100, false));
  auto& clock = w.get<Cronometro>("/Level");
  EXPECT_EQ(clock.StopValue, 1.0f);
  w.step(30);
  w.world().setTimeScale(0);  // paused time does not count
  w.step(60);
  w.world().setTimeScale(1);
  w.step(30);
  EXPECT_NEAR(clock.Timer, 1.0f, 1e-4);
  EXPECT_NEAR(w.get<of::Slider>("/Canvas/Clock").value(), 1.0f, 1e-4);
  finish(w);
  w.step();  // this frame still counts
  EXPECT_NEAR(clock.Timer, 61.0f / 60.0f, 1e-4);
  EXPECT_EQ(clock.StopValue, 0.0f);
  w.step(20);
  EXPECT_NEAR(clock.Timer, 61.0f / 60.0f, 1e-4);
  w.get<LastPlanet>("/Last").LevelComplete = false;  // stays stopped for the rest of the scene
  w.step(5);
  EXPECT_NEAR(clock.Timer, 61.0f / 60.0f, 1e-4);
}
