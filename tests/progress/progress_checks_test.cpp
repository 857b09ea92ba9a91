/*
 * Loads small scenes, runs the scene checks on them and inspects the errors returned. A scene
 * holding a component that deals with progress needs a SaveSystem active at load, and such a
 * component counts even on an inactive object. One test decides error or no error from a table,
 * the other pins the object path, component and text.
 */
#include <gtest/gtest.h>

#include "app/scene_checks.h"
#include "tests/support/test_world.h"

using namespace of;
using of::test::TestWorld;

namespace {

// The world is never stepped, so the checks see the scene as loaded. The BuildEntry supplies the
// file name that errors carry.
SceneErrors check(const std::string& objects) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [)" + objects + "]}");
  SceneErrors out;
  runSceneChecks(w.world(), BuildEntry{3, "MW4", "levels/mw4.json"}, out);
  return out;
}

}  // namespace

TEST(ProgressCheck, ProgressWriterNeedsASaveSystemActiveAtLoad) {
  struct Case {
    const char* what;
    std::string objects;
    bool error;
  };
  const std::string star = R"({"name": "Level", "children": [{"name": "Star", "components": {"TMW4": {}}}]})";
  const Case cases[] = {
      {"time star alone", star, true},
      {"time star and save system", star + R"(, {"name": "Save", "components": {"SaveSystem": {}}})", false},
      {"save system inactive", star + R"(, {"name": "Save", "active": false, "components": {"SaveSystem": {}}})", true},
      {"inactive time star alone",
       R"({"name": "Level", "active": false, "components": {"TBOD2": {}}})", true},
      {"recorder alone", R"({"name": "Rec", "components": {"LID_BE": {}}})", true},
      {"level locks alone", R"({"name": "Select", "components": {"LU_AND": {}}})", true},
      {"save system alone", R"({"name": "Save", "components": {"SaveSystem": {}}})", false},
      {"no progress at all", R"({"name": "Orbit", "components": {"orbitScript": {}}})", false},
  };
  for (const Case& c : cases) {
    SceneErrors errs = check(c.objects);
    EXPECT_EQ(hasErrors(errs), c.error) << c.what;
    // A missing error has already failed above; the empty test keeps errs[0] from being read then.
    if (c.error && !errs.empty()) {
      EXPECT_EQ(errs[0].file, "levels/mw4.json") << c.what;
      EXPECT_NE(errs[0].message.find("SaveSystem"), std::string::npos) << errs[0].message;
    }
  }
}

TEST(ProgressCheck, ErrorNamesTheObjectAndComponent) {
  SceneErrors errs = check(R"({"name": "Level", "children": [{"name": "Star", "components": {"TMW4": {}}}]})");
  // Asserted rather than expected, since the lines below index errs[0].
  ASSERT_EQ(errs.size(), 1u);
  EXPECT_EQ(errs[0].objectPath, "/Level/Star");
  EXPECT_EQ(errs[0].component, "TMW4");
  EXPECT_NE(errs[0].text().find("TMW4 on \"/Level/Star\""), std::string::npos) << errs[0].text();
}
