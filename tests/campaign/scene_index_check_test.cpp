// The checker finds every scene a component could load but the build list lacks (the
// fixtures' list holds "Zero" and "One"), and every endless scene whose slots skip or repeat
// a PlanetID: at run time both show only as a stuck screen.
#include <gtest/gtest.h>

#include "app/scene_checks.h"
#include "tests/support/test_world.h"

using namespace of;
using of::test::TestWorld;

namespace {

// Loads the given objects and runs the checks as if they were the build list's entry at this
// index. Only the index varies: name and path stay those of the first entry, so messages say
// scenes/zero.json even for index 1. The text is the inside of a JSON array, so several objects
// are separated by commas and an empty string gives an empty scene.
SceneErrors check(const std::string& objects, int index = 0) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [)" + objects + "]}");
  SceneErrors out;
  runSceneChecks(w.world(), BuildEntry{index, "Zero", "scenes/zero.json"}, out);
  return out;
}

// Joins the findings one per line, for failure messages and for searches that don't care which
// finding holds the text.
std::string all(const SceneErrors& errs) {
  std::string s;
  for (auto& e : errs) s += e.text() + "\n";
  return s;
}

TEST(SceneIndexCheck, EveryLoadTargetMustBeInTheBuildList) {
  struct Case {
    const char* what;
    std::string objects;
    int index;
    std::string message;  // "" when the scene is fine
    bool warning = false;
  };
  // Messages are matched as substrings, so one row spells out the full text and the others give
  // just the part that tells them apart. The build list ends at index 1, which makes 2 the first
  // bad index and lets the same NextLevel pass from scene 0 and be reported from scene 1.
  const Case cases[] = {
      {"restart in range", R"({"name": "B", "components": {"RestartButton": {"Level": 1}}})", 0, ""},
      {"restart past the end", R"({"name": "B", "components": {"RestartButton": {"Level": 999}}})", 0,
       "scenes/zero.json: /B: RestartButton.Level is 999, which is no scene index: the build list holds scenes 0 to "
       "1; the load would fail and leave this scene as it is"},
      {"restart negative", R"({"name": "B", "components": {"RestartButton": {"Level": -1}}})", 0,
       "/B: RestartButton.Level is -1, which is no scene index"},
      {"galaxy entry", R"({"name": "G", "components": {"GoToGalaxy": {"BuildLevel": 2}}}, {"name": "S", "components": {"SaveSystem": {}}})", 0,
       "/G: GoToGalaxy.BuildLevel is 2, which is no scene index"},
      {"level button", R"({"name": "L", "components": {"StarSystem": {"Level": 5}}})", 0,
       "/L: StarSystem.Level is 5, which is no scene index"},
      {"next level from the first scene", R"({"name": "N", "components": {"NextLevel": {}}})", 0, ""},
      {"next level from the last scene", R"({"name": "N", "components": {"NextLevel": {}}})", 1,
       "warning: /N: NextLevel loads the scene after this one (index 2), but the build list holds scenes 0 to 1", true},
      {"restart by name", R"({"name": "R", "components": {"RestartLevel2": {}}})", 0,
       "/R: RestartLevel2 loads the scene named \"Level2\", which the build list lacks"},
  };
  for (const Case& c : cases) {
    SceneErrors errs = check(c.objects, c.index);
    if (c.message.empty()) {
      EXPECT_FALSE(hasErrors(errs)) << c.what << "\n" << all(errs);
    } else if (c.warning) {
      // Exactly one finding is required, so a target reported twice fails too; the ASSERT also
      // keeps errs[0] from being read when there is none.
      ASSERT_EQ(errs.size(), 1u) << c.what << "\n" << all(errs);
      EXPECT_TRUE(errs[0].warning) << c.what;
      EXPECT_NE(errs[0].text().find(c.message), std::string::npos) << c.what << "\n" << errs[0].text();
    } else {
      ASSERT_EQ(errs.size(), 1u) << c.what << "\n" << all(errs);
      EXPECT_NE(errs[0].text().find(c.message), std::string::npos) << c.what << "\n" << errs[0].text();
    }
  }
}

// Slots are named by position and not by PlanetID, so the names stay unique when ids repeat: the
// ids 5, 5 give Slot1 and Slot2, both carrying 5.
std::string slots(const std::vector<int>& ids) {
  std::string s;
  for (size_t i = 0; i < ids.size(); ++i)
    s += std::string(i ? ", " : "") + R"({"name": "Slot)" + std::to_string(i + 1) +
         R"(", "components": {"OrbitsEndless": {"PlanetID": )" + std::to_string(ids[i]) + "}}}";
  return s;
}

TEST(EndlessSlotCheck, EachPlanetIdFromOneToFourteenExactlyOnce) {
  std::vector<int> good;
  for (int i = 1; i <= 14; ++i) good.push_back(i);
  EXPECT_FALSE(hasErrors(check(slots(good)))) << all(check(slots(good)));

  // Dropping the last element leaves 1 to 13, so 14 is the one id without a slot.
  std::vector<int> missing14(good.begin(), good.end() - 1);
  SceneErrors a = check(slots(missing14));
  ASSERT_EQ(a.size(), 1u) << all(a);
  EXPECT_EQ(a[0].text(),
            "scenes/zero.json: no slot carries OrbitsEndless.PlanetID 14: an endless run would stop there, waiting for it");

  std::vector<int> twice = good;
  // Index 13 is the fourteenth slot. One wrong id must give two findings: first the duplicate,
  // reported on the later slot with the earlier one named, and then the missing 14.
  twice[13] = 13;  // 13 twice, 14 never
  SceneErrors b = check(slots(twice));
  ASSERT_EQ(b.size(), 2u) << all(b);
  EXPECT_NE(all(b).find("/Slot14: OrbitsEndless.PlanetID 13 is also carried by /Slot13"), std::string::npos) << all(b);
  EXPECT_EQ(b[0].objectPath, "/Slot14");
  EXPECT_EQ(b[0].field, "PlanetID");

  std::vector<int> outside = good;
  // The ids 1 to 14 are still complete, so the extra fifteenth slot with 0 is the only thing to
  // report.
  outside.push_back(0);
  SceneErrors c = check(slots(outside));
  ASSERT_EQ(c.size(), 1u) << all(c);
  EXPECT_NE(c[0].text().find("/Slot15: OrbitsEndless.PlanetID is 0; slots are numbered 1 to 14"), std::string::npos);
}

// The same scene is loaded twice in one world and stepped several times, which gives the warning
// the chance to repeat per frame or per load; it must still appear once.
TEST(ProgressWithoutSaveSystem, WarnsOnceAtRunTime) {
  TestWorld w;
  const std::string scene =
      R"({"format": 1, "objects": [{"name": "Level", "children": [{"name": "Star", "components": {"TMW4": {}}}]}]})";
  w.loadJson(scene);
  w.step(3);
  w.loadJson(scene);
  size_t warnings = 0;
  for (auto& line : w.log().lines())
    if (line.find("warning: ") != std::string::npos && line.find("TMW4 on \"/Level/Star\" writes progress keys") != std::string::npos)
      ++warnings;
  EXPECT_EQ(warnings, 1u);
  // The star comes before the SaveSystem in this scene, so the warning must not depend on which of
  // them is created first.
  TestWorld saved;
  saved.loadJson(R"({"format": 1, "objects": [{"name": "Star", "components": {"TMW4": {}}}, {"name": "S", "components": {"SaveSystem": {}}}]})");
  for (auto& line : saved.log().lines()) EXPECT_EQ(line.find("warning: "), std::string::npos) << line;
}

}  // namespace

namespace {

// At run time a negative index is reported as the bad index it is, and the scene stays.
TEST(SceneIndexAtRunTime, NegativeIndexIsNamedAndTheSceneStays) {
  // A negative index must not fall through to the lookup by name, which would complain about a
  // scene with an empty name.
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "Menu"}]})");
  w.world().requestLoad(-1);
  w.step();
  EXPECT_NE(w.find("/Menu"), nullptr) << "the scene stays";
  bool named = false;
  for (auto& line : w.log().lines()) {
    // One matching line is enough for this check, while the check below has to hold for every line
    // of the log.
    named = named || line.find("scene index -1 is negative (2 scenes); staying in the current scene") != std::string::npos;
    EXPECT_EQ(line.find("no scene named \"\""), std::string::npos) << line;
  }
  EXPECT_TRUE(named);
}

}  // namespace
