// Every replay is something a finger could do: every point of every press, move and release,
// in every file under scenes/replays, lies on the 1080 x 1920 screen at a whole pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/scripted_input.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Paths are kept relative to the replays folder, so files in subfolders stay distinct. Directory
// order is unspecified; sorting keeps the test order stable.
std::vector<std::string> replayFiles() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(TestWorld::gameScenesRoot() / "replays"))
    if (e.is_regular_file() && e.path().extension() == ".json")
      out.push_back(std::filesystem::relative(e.path(), TestWorld::gameScenesRoot() / "replays").string());
  std::sort(out.begin(), out.end());
  return out;
}

// The point checks cover only the files the listing finds, so this makes sure the listing itself
// is not empty or cut short.
TEST(ReplayFiles, CoverEveryShippedLevel) {
  std::vector<std::string> files = replayFiles();
  for (const char* name : {"Tutorial.json", "Level2.json", "Endless.json", "MW1.json", "MW10.json"})
    EXPECT_NE(std::find(files.begin(), files.end(), name), files.end()) << name;
}

class ReplayPoints : public ::testing::TestWithParam<std::string> {};

TEST_P(ReplayPoints, EveryPointLiesOnTheScreenAtAWholePixel) {
  ScriptedInput script;
  std::string path = (TestWorld::gameScenesRoot() / "replays" / GetParam()).string();
  ASSERT_EQ(ScriptedInput::load(path, script), "");
  int events = 0;
  // lastFrame is itself a frame with events to check, hence the inclusive bound.
  for (int f = 0; f <= script.lastFrame(); ++f)
    for (const PointerEvent& e : script.at(f)) {
      ++events;
      Vec2 p = e.position;
      // 1080 columns are numbered 0 to 1079, so x = 1080 is already off the screen; likewise y =
      // 1920.
      EXPECT_TRUE(p.x >= 0 && p.x <= 1079 && p.y >= 0 && p.y <= 1919) << "frame " << f << ": (" << p.x << ", " << p.y << ")";
      EXPECT_TRUE(p.x == std::floor(p.x) && p.y == std::floor(p.y)) << "frame " << f << ": (" << p.x << ", " << p.y << ")";
    }
  // Without this, a script with no events would pass, since the loops would check nothing.
  EXPECT_GT(events, 0);
}

// Test names may hold only letters, digits and underscores, so "MW1.json" becomes "MW1_json".
INSTANTIATE_TEST_SUITE_P(AllReplays, ReplayPoints, ::testing::ValuesIn(replayFiles()), [](const auto& info) {
  std::string n = info.param;
  for (char& c : n)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return n;
});

}  // namespace
}  // namespace of::test
