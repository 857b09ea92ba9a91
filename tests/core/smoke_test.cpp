/*
 * Loads a parent and child from JSON, steps three frames and checks both survive.
 */
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

TEST(Smoke, EmptySceneLoadsAndSteps) {
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "A", "children": [{"name": "B"}]}]})");
  w.step(3);
  EXPECT_TRUE(w.active("/A/B"));
  EXPECT_EQ(w.world().time().frameCount, 3u);
}
