// A locked level answers a tap on the shipped select screen: the lock shakes, the note says
// which level opens it, nothing loads, and the note's own text comes back.
#include <gtest/gtest.h>

#include "platform/core/ui/graphics.h"
#include "progress/locked_tap.h"
#include "tests/support/fresh_progress.h"
#include "tests/support/scene_play.h"

namespace of::test {
namespace {

class LockedLevel : public FreshProgress {};

TEST_F(LockedLevel, ATapShakesTheLockSaysWhatOpensItAndLoadsNothing) {
  TestWorld w(TestWorld::gameScenesRoot());
  w.loadScene("SelectMW");
  w.step(3);
  ASSERT_TRUE(w.active("/Levels/Level4/Lock"));
  Vec3 rest = w.obj("/Levels/Level4/Lock").position();
  const std::string before = w.get<Text>("/Screen/Canvas/Note").text;
  uint64_t loads = w.world().scenesLoaded();
  w.pressScreen({rest.x, rest.y});
  w.step();
  w.releaseScreen({rest.x, rest.y});
  w.step(3);
  EXPECT_EQ(w.get<Text>("/Screen/Canvas/Note").text, "Finish level 3 to open");
  EXPECT_NE(w.obj("/Levels/Level4/Lock").position().x, rest.x);  // shaking
  w.step(30);
  EXPECT_EQ(w.obj("/Levels/Level4/Lock").position(), rest);  // and still again
  EXPECT_EQ(w.world().scenesLoaded(), loads);
  EXPECT_EQ(w.world().activeSceneName(), "SelectMW");
  w.step(150);
  EXPECT_EQ(w.get<Text>("/Screen/Canvas/Note").text, before);
}

TEST(LockedTapText, NamesTheLevelBeforeOrTheOwnMessage) {
  struct Case {
    const char* number;
    const char* message;
    const char* want;
  };
  for (const Case& c : {Case{"2", "", "Finish level 1 to open"}, Case{"10", "", "Finish level 9 to open"},
                        Case{"1", "", ""}, Case{"x", "", ""}, Case{"4", "coming soon", "coming soon"}}) {
    TestWorld w;
    w.loadJson(std::string(R"({"format": 1, "objects": [
      {"name": "Lock", "components": {"LockedTap": {"Number": "Number", "message": ")") + c.message + R"("}},
       "children": [{"name": "Number", "components": {"Text": {"text": ")" + c.number + R"("}}}]}]})");
    EXPECT_EQ(w.get<LockedTap>("/Lock").text(), c.want) << c.number;
  }
}

}  // namespace
}  // namespace of::test
