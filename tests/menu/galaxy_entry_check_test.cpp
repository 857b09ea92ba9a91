// The galaxy menu writes "tutorial" without reading it, so its scene must read the store first.
#include <gtest/gtest.h>

#include "app/scene_checks.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

SceneErrors check(const std::string& extra) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "Galaxy1", "components": {"GoToGalaxy": {"BuildLevel": 1}}})" + extra +
             "]}");
  SceneErrors out;
  runSceneChecks(w.world(), BuildEntry{0, "Menu", "menu.json"}, out);
  return out;
}

TEST(GalaxyEntryCheck, MenuWithoutASaveSystemIsReported) {
  SceneErrors errs = check("");
  ASSERT_EQ(errs.size(), 1u);
  EXPECT_EQ(errs[0].objectPath, "/Galaxy1");
  EXPECT_EQ(errs[0].component, "GoToGalaxy");
  EXPECT_TRUE(check(R"(, {"name": "Save", "components": {"SaveSystem": {}}})").empty());
}

}  // namespace
}  // namespace of::test
