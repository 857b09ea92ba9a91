// A galaxy picture's period must be positive.
#include <gtest/gtest.h>

#include "app/menu_checks.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Loads a menu with one galaxy picture for each Speed and runs checkGalaxyRotations on it. It
// expects one error for 0 and -2 and none for 0.5 and 24, so zero itself counts as bad.
TEST(GalaxyRotationCheck, PeriodMustBeAboveZero) {
  struct Case {
    const char* speed;
    bool reported;
  };
  for (const Case& c : {Case{"0", true}, Case{"-2", true}, Case{"0.5", false}, Case{"24", false}}) {
    TestWorld w;
    w.loadJson(std::string(R"({"format": 1, "objects": [{"name": "Menu", "children": [{"name": "Galaxy3", "components": {"GalaxyRotation": {"Speed": )") +
               c.speed + "}}}]}]}");
    SceneErrors out;
    checkGalaxyRotations(w.world(), BuildEntry{0, "Menu", "menu.json"}, out);
    ASSERT_EQ(out.size(), c.reported ? 1u : 0u) << c.speed;
    // The list is empty for a good speed, so out[0] may be read only in the reported cases.
    if (c.reported) {
      EXPECT_EQ(out[0].file, "menu.json");
      EXPECT_EQ(out[0].objectPath, "/Menu/Galaxy3");
      EXPECT_EQ(out[0].field, "Speed");
      EXPECT_NE(out[0].message.find("/Menu/Galaxy3"), std::string::npos) << out[0].message;
    }
  }
}

}  // namespace
}  // namespace of::test
