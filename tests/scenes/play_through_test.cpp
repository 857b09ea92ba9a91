// A player's path through the shipped scenes: from the menu into the Milky Way, MW1 played
// by its replay, and back on the select screen MW2 is open. And the program itself, run on
// each level's replay from a fresh data folder, prints the counter and the star.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "platform/core/scripted_input.h"
#include "progress/progress_records.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Screen pixels handed to pressScreen. They have to match where the shipped scenes draw these
// buttons, or a click lands on nothing and the scene-name checks that follow fail.
const Vec2 kEnter{540, 1490};
const Vec2 kLevel1Cell{330, 450};
const Vec2 kEndMenuLevels{540 + 215, 980 + 390};

// Press and release go into separate frames, so the session sees the button held before it is let
// go. Callers check the active scene right after this returns, so a level load has to finish
// within these two steps.
void click(TestWorld& w, Vec2 at) {
  w.pressScreen(at);
  w.step();
  w.releaseScreen(at);
  w.step();
}

// Tests the condition before each step, so nothing advances if it already holds. It is evaluated
// once more after the loop, so it must have no side effects. A failed ASSERT here leaves only this
// helper, and the calling test runs on.
void stepUntil(TestWorld& w, const std::function<bool()>& done, int limit = 600) {
  for (int i = 0; i < limit && !done(); ++i) w.step();
  ASSERT_TRUE(done());
}

struct Replay {
  ScriptedInput script;
  int frames = 0;
};

// Reads the file twice: ScriptedInput takes the pointer events, and the JSON parse takes the run
// length. A file without "frames" gives 0, so nothing is played and the caller's end-menu check
// fails. EXPECT is used because ASSERT cannot return from a function with a result.
Replay loadReplay(const std::string& level) {
  Replay r;
  std::string path = (TestWorld::gameScenesRoot() / "replays" / (level + ".json")).string();
  EXPECT_EQ(ScriptedInput::load(path, r.script), "");
  std::ifstream in(path);
  r.frames = nlohmann::json::parse(in, nullptr, true, true).value("frames", 0);
  return r;
}

TEST(PlayThrough, MenuToMilkyWayThenMW1ByItsReplayOpensMW2) {
  zeroProgressRecords();
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("Menu");
  w.step(5);
  click(w, kEnter);
  // The galaxy's scene loads some time after the click, so this waits for it instead of assuming a
  // frame count.
  stepUntil(w, [&] { return w.world().activeSceneName() == "SelectMW"; });
  w.step(5);
  EXPECT_TRUE(w.active("/Levels/Level2/Lock"));
  click(w, kLevel1Cell);
  ASSERT_EQ(w.world().activeSceneName(), "MW1");
  // The replay counts frames from the first frame of the level.
  Replay r = loadReplay("MW1");
  for (int f = 0; f < r.frames; ++f) w.session().frame(r.script.at(f), 1.0f / 60.0f);
  ASSERT_TRUE(w.active("/Frame/Canvas/EndMenu"));
  click(w, kEndMenuLevels);
  ASSERT_EQ(w.world().activeSceneName(), "SelectMW");
  w.step(2);
  EXPECT_FALSE(w.active("/Levels/Level2/Lock"));
  EXPECT_TRUE(w.active("/Levels/Level2/Open"));
  EXPECT_TRUE(w.active("/Levels/Level3/Lock"));
  EXPECT_EQ(w.store().get("ValueLevels"), 2);
  EXPECT_EQ(w.store().get("MW1"), 1);
  zeroProgressRecords();
}

// A galaxy past the first: AND3 finished by its replay opens AND4, which its cell then starts.
TEST(PlayThrough, FinishingAND3OpensAND4) {
  zeroProgressRecords();
  TestWorld w(TestWorld::gameScenesRoot());
  // A counter of 3 opens levels 1 to 3, so AND3 can be started while AND4 is still locked.
  w.store().set("ValueLevelsAND", 3);
  w.loadScene("SelectAND");
  w.step(2);
  // Cells sit in two columns with rows 250 pixels apart from y = 450: levels 3 and 4 share the
  // second row, at 700.
  const Vec2 cell3{330, 700}, cell4{750, 700};
  EXPECT_TRUE(w.active("/Levels/Level4/Lock"));
  click(w, cell4);
  EXPECT_EQ(w.world().activeSceneName(), "SelectAND") << "AND4 is still locked";
  click(w, cell3);
  ASSERT_EQ(w.world().activeSceneName(), "AND3");
  Replay r = loadReplay("AND3");
  for (int f = 0; f < r.frames; ++f) w.session().frame(r.script.at(f), 1.0f / 60.0f);
  ASSERT_TRUE(w.active("/Frame/Canvas/EndMenu"));
  click(w, kEndMenuLevels);
  ASSERT_EQ(w.world().activeSceneName(), "SelectAND") << "the end menu leads back to the galaxy's own screen";
  w.step(2);
  EXPECT_EQ(w.store().get("ValueLevelsAND"), 4);
  EXPECT_FALSE(w.active("/Levels/Level4/Lock"));
  EXPECT_TRUE(w.active("/Levels/Level5/Lock"));
  click(w, cell4);
  EXPECT_EQ(w.world().activeSceneName(), "AND4");
  zeroProgressRecords();
}

// The command line on each level's replay, from a fresh data folder.
class ProgramOnReplay : public ::testing::TestWithParam<int> {};

TEST_P(ProgramOnReplay, PrintsTheCounterAndTheStar) {
  int n = GetParam();
  std::string level = "MW" + std::to_string(n);
  Replay r = loadReplay(level);
  // The level and process id keep test processes running side by side out of each other's folders.
  // Clearing it first matters because a leftover store would already hold the counter and star.
  auto dir = std::filesystem::temp_directory_path() / ("of-replay-" + level + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::string cmd = std::string(OF_BINARY) + " --headless --scenes " + TestWorld::gameScenesRoot().string() +
                    " --scene " + level + " --input " + (TestWorld::gameScenesRoot() / "replays" / (level + ".json")).string() +
                    " --frames " + std::to_string(r.frames) + " --data-dir " + dir.string() + " --print-store";
  std::unique_ptr<FILE, int (*)(FILE*)> p(popen(cmd.c_str(), "r"), pclose);
  ASSERT_TRUE(p);
  std::string out;
  char buf[4096];
  while (size_t k = fread(buf, 1, sizeof buf, p.get())) out.append(buf, k);
  // The newlines on both sides make this match a whole line; without the last one, "ValueLevels=1"
  // would also be found in "ValueLevels=10". Finishing level 3 gives 4, while level 10 stays at 10
  // because there is no level 11 to open.
  EXPECT_NE(out.find("\nValueLevels=" + std::to_string(n < 10 ? n + 1 : 10) + "\n"), std::string::npos) << out;
  EXPECT_NE(out.find("\n" + level + "=1\n"), std::string::npos) << out;
  std::filesystem::remove_all(dir);
}

// Range leaves out its end, so this runs levels 1 to 10.
INSTANTIATE_TEST_SUITE_P(MilkyWay, ProgramOnReplay, ::testing::Range(1, 11),
                         [](const auto& info) { return "MW" + std::to_string(info.param); });

}  // namespace
}  // namespace of::test

namespace of::test {
namespace {

// Both levels run in one session, so anything MW9 leaves behind that changes play would keep MW10
// from finishing. The second script is indexed from 0 again, not from the session's running frame
// count.
TEST(PlayThrough, AReplayPlaysTheSameAfterAnotherLevel) {
  zeroProgressRecords();
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("MW9");
  Replay first = loadReplay("MW9");
  for (int f = 0; f < first.frames; ++f) w.session().frame(first.script.at(f), 1.0f / 60.0f);
  w.world().requestLoad("MW10");
  w.step();
  ASSERT_EQ(w.world().activeSceneName(), "MW10");
  Replay r = loadReplay("MW10");
  for (int f = 0; f < r.frames; ++f) w.session().frame(r.script.at(f), 1.0f / 60.0f);
  EXPECT_TRUE(w.active("/Frame/Canvas/EndMenu"));
  EXPECT_EQ(w.store().get("MW10"), 1);
  zeroProgressRecords();
}

}  // namespace
}  // namespace of::test
