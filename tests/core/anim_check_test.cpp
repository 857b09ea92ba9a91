// The checker reads every animation controller a scene names, not only those that get to tick.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/anim_checks.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

namespace fs = std::filesystem;

// A scenes folder of its own: a one-scene list and a good and a faulty controller.
fs::path scenesFolder() {
  // The process id keeps test processes running side by side out of each other's folder; calls
  // within one process write the same files again.
  fs::path root = fs::temp_directory_path() / ("of_anim_check_" + std::to_string(::getpid()));
  fs::create_directories(root / "anim");
  // a.json is listed but not written, since check() hands the scene's JSON straight to the world.
  std::ofstream(root / "build.json") << R"({"format": 1, "scenes": [{"name": "A", "file": "a.json"}]})";
  std::ofstream(root / "anim/good.json") << R"({"initial": "idle", "states": {"idle": {}}})";
  std::ofstream(root / "anim/bad.json")
      << R"({"initial": "idle", "states": {"idle": {}}, "transitions": [{"from": "gone", "to": "idle"}]})";
  return root;
}

// The objects text is spliced into the array, so several are joined with commas. No frame is
// stepped before the check, so the errors don't depend on an animator having ticked.
SceneErrors check(const std::string& objects) {
  TestWorld w(scenesFolder());
  w.loadJson(R"({"format": 1, "objects": [)" + objects + "]}");
  SceneErrors out;
  checkAnimationControllers(w.world(), BuildEntry{0, "A", "a.json"}, out);
  return out;
}

// Both strings go in unescaped, so a quote or backslash in them would break the JSON.
std::string animated(const std::string& name, const std::string& controller, bool active = true) {
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") +
         R"(, "components": {"Animator": {"controller": ")" + controller + R"("}}})";
}

TEST(AnimationControllerCheck, FaultsAreReportedAtTheObjectThatNamesTheController) {
  struct Case {
    const char* controller;
    const char* says;
  };
  // One fault each in content, reading and path: bad.json is well-formed JSON with a transition
  // from a state it lacks, and the last path climbs out of the root.
  for (const Case& c : {Case{"anim/bad.json", "/transitions/0/from: no state \"gone\""},
                        Case{"anim/missing.json", "cannot read \"anim/missing.json\""},
                        Case{"../anim/good.json", "leaves the scenes folder"}}) {
    // An inactive object's animator never ticks, yet its controller is read all the same.
    SceneErrors errs = check(animated("Panel", c.controller, false));
    // Stops the test on an empty list, before errs[0] is read.
    ASSERT_EQ(errs.size(), 1u) << c.controller;
    EXPECT_EQ(errs[0].file, "a.json");
    EXPECT_EQ(errs[0].objectPath, "/Panel");
    EXPECT_EQ(errs[0].component, "Animator");
    EXPECT_EQ(errs[0].field, "controller");
    EXPECT_NE(errs[0].text().find(c.says), std::string::npos) << errs[0].text();
  }
}

TEST(AnimationControllerCheck, GoodControllersAndAnimatorsWithoutOnePass) {
  EXPECT_TRUE(check(animated("A", "anim/good.json") + "," + R"({"name": "B", "components": {"Animator": {}}})").empty());
}

TEST(AnimationControllerCheck, AControllerSharedByManyObjectsIsReportedOnce) {
  // Both objects name bad.json; /A comes first in the scene, so the single error is expected
  // there.
  SceneErrors errs = check(animated("A", "anim/bad.json") + "," + animated("B", "anim/bad.json"));
  ASSERT_EQ(errs.size(), 1u);
  EXPECT_EQ(errs[0].objectPath, "/A");
}

}  // namespace
}  // namespace of::test
