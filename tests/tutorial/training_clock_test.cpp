// The training level's clock on screen: its reading in tenths, coloured by the stars it is
// still worth (the same limits as the rating).
#include <gtest/gtest.h>

#include "platform/core/ui/graphics.h"
#include "tests/support/test_world.h"
#include "tutorial/training_clock.h"

using namespace of;
using of::test::TestWorld;

TEST(TrainingClock, ShowsTheReadingColouredByTheRatingItIsWorth) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Timer", "components": {"TimerSystem": {"VariavelStop": 0}}},
    {"name": "Clock", "components": {"Text": {}, "TrainingClock": {"timer": "/Timer", "label": "."}}}]})");
  auto& clock = w.get<TrainingClock>("/Clock");
  struct Case {
    float seconds;
    const char* text;
    Color colour;
  };
  for (const Case& c : {Case{0, "0.0 s", clock.threeStars}, Case{10.0f, "10.0 s", clock.threeStars},
                        Case{12.34f, "12.3 s", clock.twoStars}, Case{15.0f, "15.0 s", clock.twoStars},
                        Case{15.2f, "15.2 s", clock.oneStar}}) {
    w.get<TimerSystem>("/Timer").ScoreTimer = c.seconds;
    w.step();
    EXPECT_EQ(w.get<Text>("/Clock").text, c.text);
    EXPECT_EQ(w.get<Text>("/Clock").color, c.colour) << c.seconds;
  }
}
