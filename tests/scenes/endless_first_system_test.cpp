// The endless mode's first system can be won by a new player: the shot played by hand
// (a straight pull held until the aim preview's ring turned green) clears SYSTEM 1.
#include <gtest/gtest.h>

#include "endless/endless_mode_system.h"
#include "platform/core/scripted_input.h"
#include "tests/support/scene_play.h"

namespace of::test {
namespace {

TEST(EndlessFirstSystem, TheHandPlayedShotClearsIt) {
  EndlessModeSystem::HighScore = 0;
  ScriptedInput in;
  ASSERT_EQ(ScriptedInput::load((TestWorld::fixturesRoot() / "endless_system1_by_hand.json").string(), in), "");
  TestWorld w(TestWorld::gameScenesRoot());  // seed 1, as the game starts
  w.loadScene("Endless");
  for (int f = 0; f < 420; ++f) w.session().frame(in.at(f), 1.0f / 60.0f);
  EXPECT_EQ(w.get<EndlessModeSystem>("/System").Score, 1);
  EXPECT_FALSE(w.active("/Canvas/GameOver"));
  EndlessModeSystem::HighScore = 0;
}

}  // namespace
}  // namespace of::test
