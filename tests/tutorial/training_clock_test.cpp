// The training level's clock on screen: its reading in tenths, coloured by the stars it is
// still worth (the same limits as the rating).
#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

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

// The line is what "%.1f s" makes of the reading in every frame, also across many frames
// whose tenths stand still, at halves that round to even, below zero, and after something
// else wrote over the label.
TEST(TrainingClock, TheLineIsAlwaysTheReadingInTenths) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Timer", "components": {"TimerSystem": {"VariavelStop": 0}}},
    {"name": "Clock", "components": {"Text": {}, "TrainingClock": {"timer": "/Timer", "label": "."}}}]})");
  std::vector<float> readings;
  for (int i = -30; i <= 300; ++i) readings.push_back(static_cast<float>(i) * 0.01f);
  for (float tie : {0.25f, 0.75f, 2.25f, 0.05f, 0.35f, -0.05f, -0.0f, 0.0f, 1e6f, 0.25f, 0.25f})
    readings.push_back(tie);
  auto& timer = w.get<TimerSystem>("/Timer");
  auto& text = w.get<Text>("/Clock").text;
  for (size_t i = 0; i < readings.size(); ++i) {
    timer.ScoreTimer = readings[i];
    if (i % 50 == 7) text = "overwritten";
    w.step();
    char want[32];  // the timer's own tick may have turned -0 into 0, so its value is the one read
    std::snprintf(want, sizeof want, "%.1f s", static_cast<double>(timer.ScoreTimer));
    ASSERT_EQ(text, want) << readings[i];
  }
}
