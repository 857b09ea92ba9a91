// The level solver: the drags it makes fit the screen, it solves a small level with the same
// result whatever the number of jobs, and it says so when it gives up.
#include <gtest/gtest.h>

#include "tools/solver/finger_drag.h"
#include "tools/solver/replay_file.h"
#include "tools/solver/shot_search.h"

namespace of::solver {
namespace {

// The small campaign fixture: three targets on two slow orbits, one hazard, four walls, a clock.
SearchOptions fixtureLevel(int jobs) {
  SearchOptions o;
  o.source.scenes = std::string(OF_TEST_FIXTURES) + "/campaign/level";
  o.source.level = "Level1";
  o.source.seed = 7;
  o.jobs = jobs;
  // Few tries per wait keep the test quick under the sanitizers; the level is easy.
  o.angles = 8;
  o.focusAngles = 5;
  o.lengths = {1.0f};
  o.beam = 2;
  o.perState = 2;
  o.waitStep = 6;
  return o;
}

std::vector<PointerEvent> allEvents(const Script& s) {
  std::vector<PointerEvent> out;
  for (const auto& [frame, list] : s) out.insert(out.end(), list.begin(), list.end());
  return out;
}

TEST(LevelSolver, SolvesTheLevelWithTheSameReplayForAnyNumberOfJobs) {
  std::string first;
  for (int jobs : {1, 2}) {
    SearchOptions o = fixtureLevel(jobs);
    SearchResult r = searchShots(o);
    ASSERT_TRUE(r.solved) << "jobs " << jobs << ": " << r.why;
    EXPECT_EQ(r.targets, 3);
    EXPECT_EQ(r.best.shots.size(), 3u);
    Script script = scriptOf(o.prelude, r.best.shots);
    int frames = r.best.hitFrame + 60;
    std::string replay = replayJson(o.source.level, frames, script);
    if (first.empty()) first = replay;
    EXPECT_EQ(replay, first) << "jobs " << jobs;

    // The replay, played from the start, completes the level at the time the search saw.
    ReplayCheck check = checkReplay(o.source, script, frames);
    EXPECT_TRUE(check.complete);
    EXPECT_FALSE(check.failed);
    EXPECT_FALSE(check.offScreen);
    EXPECT_FLOAT_EQ(check.clock, r.best.clock);
    EXPECT_GT(check.clock, 0.0f);
    EXPECT_LT(check.clock, (frames + 1) / 60.0f);
    for (const PointerEvent& e : allEvents(script)) EXPECT_TRUE(insideScreen(e.position));
  }
}

// One direction per target and wait, no ring: the fan's centre alone, led to where the target
// will be when the planet gets there, has to strike every target on the turning orbits.
TEST(LevelSolver, TheLedLineAloneStrikesEveryTarget) {
  SearchOptions o = fixtureLevel(2);
  o.focusAngles = 1;
  o.angles = 0;
  SearchResult r = searchShots(o);
  ASSERT_TRUE(r.solved) << r.why;
  EXPECT_EQ(r.best.shots.size(), 3u);
  ReplayCheck check = checkReplay(o.source, scriptOf(o.prelude, r.best.shots), r.best.hitFrame + 60);
  EXPECT_TRUE(check.complete);
  EXPECT_FALSE(check.failed);
}

TEST(LevelSolver, GivesUpAfterItsTriesAndSaysSo) {
  SearchOptions o = fixtureLevel(2);
  o.maxTries = 10;
  SearchResult r = searchShots(o);
  EXPECT_FALSE(r.solved);
  EXPECT_NE(r.why.find("gave up"), std::string::npos) << r.why;
  EXPECT_GE(r.tries, 10);
}

// Drags up to the launcher's longest, in every direction, stay on the screen with their moves.
struct DragCase {
  float ix, iy;  // press minus release, world units (y up)
};

class FingerDragFits : public ::testing::TestWithParam<DragCase> {};

TEST_P(FingerDragFits, EveryEventLiesOnTheScreenAndTheDragIsKept) {
  Drag d = dragForImpulse(GetParam().ix, GetParam().iy);
  Script s;
  ASSERT_TRUE(addDrag(s, 10, d));
  std::vector<PointerEvent> events = allEvents(s);
  ASSERT_EQ(events.size(), static_cast<size_t>(kDragFrames + 1));
  EXPECT_EQ(events.front().kind, PointerEvent::Kind::Press);
  EXPECT_EQ(events.back().kind, PointerEvent::Kind::Release);
  for (size_t i = 1; i + 1 < events.size(); ++i) EXPECT_EQ(events[i].kind, PointerEvent::Kind::Move);
  for (const PointerEvent& e : events) EXPECT_TRUE(insideScreen(e.position)) << e.position.x << ", " << e.position.y;
  EXPECT_EQ(events.back().position.x - events.front().position.x, static_cast<float>(d.dx));
  EXPECT_EQ(events.back().position.y - events.front().position.y, static_cast<float>(d.dy));
  EXPECT_EQ(s.begin()->first, 10);
  EXPECT_EQ(s.rbegin()->first, 10 + kDragFrames);
}

INSTANTIATE_TEST_SUITE_P(Directions, FingerDragFits,
                         ::testing::Values(DragCase{4, 4}, DragCase{-4, -4}, DragCase{4, -4}, DragCase{-4, 4},
                                           DragCase{0, 4}, DragCase{0, -4}, DragCase{0.01f, 0}, DragCase{-8.5f, 0},
                                           DragCase{0, 15.5f}));

TEST(FingerDrag, ADragLongerThanTheScreenIsRefused) {
  Script s;
  EXPECT_FALSE(addDrag(s, 0, dragForImpulse(9.5f, 0)));
  EXPECT_FALSE(addDrag(s, 0, dragForImpulse(0, -16.5f)));
  EXPECT_TRUE(s.empty());
}

}  // namespace
}  // namespace of::solver
