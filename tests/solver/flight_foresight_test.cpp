// Foreseeing a flight: what the solver says a drag surely meets, without playing it, is what
// playing it out gives. A foreseen miss strikes nothing; a foreseen hazard ends the attempt
// before anything is struck; a shot straight at a target is never written off as a miss.
#include <gtest/gtest.h>

#include <cmath>

#include "campaign/normal_planet.h"
#include "campaign/slingshot.h"
#include "tools/solver/forked_tries.h"
#include "tools/solver/level_run.h"

namespace of::solver {
namespace {

struct Played {
  bool struck = false;
  bool failed = false;
};

// Plays the drag, pressed at the run's next frame, until something is struck, the attempt
// fails or the flight has had long enough to leave the screen.
Played play(LevelRun& run, Drag d) {
  Played out;
  int at = run.frame();
  int before = run.state().struck;
  if (!addDrag(run.script(), at, d)) return out;
  while (run.frame() < at + kDragFrames + 300) {
    run.step();
    LevelState s = run.state();
    if (s.failed) {
      out.failed = true;
      return out;
    }
    if (s.struck > before) {
      out.struck = true;
      return out;
    }
  }
  return out;
}

// Drags at two lengths all round the circle, and in fans of close directions round the line
// to each open target, where strikes, near misses and hazards lie side by side.
std::vector<Drag> dragsToForesee(const LevelRun& run) {
  std::vector<double> directions;
  for (int k = 0; k < 36; ++k) directions.push_back(6.283185307179586 * (k + 0.25) / 36);
  for (float b : run.bearings())
    for (int k = -15; k <= 15; ++k) directions.push_back(b + k * 0.035);
  std::vector<Drag> out;
  for (double a : directions)
    for (float length : {3.0f, 1.5f})
      out.push_back(dragForImpulse(static_cast<float>(std::cos(a)) * length, static_cast<float>(std::sin(a)) * length));
  return out;
}

struct Board {
  const char* scenes;
  const char* level;
  int frame;  // the wait before the first drag
};

class FlightForesight : public testing::TestWithParam<Board> {};

TEST_P(FlightForesight, AgreesWithThePlayedDrag) {
  const Board& b = GetParam();
  LevelRun run({b.scenes, b.level, 7}, {});
  run.advanceTo(b.frame);
  std::vector<Drag> drags = dragsToForesee(run);
  std::vector<Flight> seen;
  for (Drag d : drags) seen.push_back(run.foreseeDrag(d));
  auto played = runForked<Played>(static_cast<int>(drags.size()), 2, [&](int i) { return play(run, drags[static_cast<size_t>(i)]); });
  int misses = 0, fails = 0;
  for (size_t i = 0; i < drags.size(); ++i) {
    ASSERT_TRUE(played[i].ran) << "drag " << i;
    const Played& p = played[i].value;
    if (seen[i] == Flight::Misses) {
      ++misses;
      EXPECT_FALSE(p.struck) << "drag " << i << " (" << drags[i].dx << ", " << drags[i].dy << ") was foreseen to miss";
    }
    if (seen[i] == Flight::Fails) {
      ++fails;
      EXPECT_TRUE(p.failed && !p.struck) << "drag " << i << " (" << drags[i].dx << ", " << drags[i].dy
                                         << ") was foreseen to meet a hazard first";
    }
  }
  // Most of the ring flies wide of every body: the foresight must see that.
  EXPECT_GT(misses, 36);
  std::printf("%s: %zu drags, %d foreseen misses, %d foreseen hazards\n", b.level, drags.size(), misses, fails);
}

INSTANTIATE_TEST_SUITE_P(Levels, FlightForesight,
                         testing::Values(Board{OF_TEST_FIXTURES "/campaign/level", "Level1", 30},
                                         Board{OF_GAME_SCENES, "MW5", 40}, Board{OF_GAME_SCENES, "BOD9", 60}),
                         [](const testing::TestParamInfo<Board>& i) { return std::string(i.param.level); });

// The led line at each open target, at the longest drag: a shot aimed to strike is never
// foreseen as a miss, whatever it meets on the way.
TEST(FlightForesight, AShotAtATargetIsNeverForeseenAsAMiss) {
  LevelRun run({OF_TEST_FIXTURES "/campaign/level", "Level1", 7}, {});
  run.advanceTo(30);
  std::vector<float> aim = run.bearings();
  ASSERT_FALSE(aim.empty());
  for (float a : aim) {
    Drag d = dragForImpulse(std::cos(a) * 3.5f, std::sin(a) * 3.5f);
    EXPECT_NE(run.foreseeDrag(d), Flight::Misses) << "bearing " << a;
  }
}

// Input still to come (a drag already under way) acts on the flight: nothing is foreseen.
TEST(FlightForesight, NothingIsForeseenWhileInputIsStillToCome) {
  LevelRun run({OF_TEST_FIXTURES "/campaign/level", "Level1", 7}, {});
  run.advanceTo(30);
  Drag wide = dragForImpulse(-3.0f, 0.2f);
  ASSERT_EQ(run.foreseeDrag(wide), Flight::Misses) << "the fixture's wide drag should fly clear";
  ASSERT_TRUE(addDrag(run.script(), 32, wide));
  EXPECT_EQ(run.foreseeDrag(wide), Flight::Unsure);
}

// The flight is foreseen as a straight line: a planet that gravity pulls or damping slows is not.
TEST(FlightForesight, NothingIsForeseenForAPlanetThatDoesNotFlyStraight) {
  for (int pulled : {0, 1}) {
    LevelRun run({OF_TEST_FIXTURES "/campaign/level", "Level1", 7}, {});
    run.advanceTo(30);
    Drag wide = dragForImpulse(-3.0f, 0.2f);
    ASSERT_EQ(run.foreseeDrag(wide), Flight::Misses);
    for (SceneObject* o : run.session().world().sceneOrder())
      if (auto* l = o->getComponent<SlingshotLauncher>())
        if (Rigidbody2D* b = l->rb.get()) (pulled ? b->gravityScale : b->linearDamping) = 0.5f;
    EXPECT_EQ(run.foreseeDrag(wide), Flight::Unsure) << (pulled ? "gravity" : "damping");
  }
}

// A body that something other than its orbit moved over the last frame has no known path.
TEST(FlightForesight, NothingIsForeseenOnceABodyLeavesItsCircle) {
  LevelRun run({OF_TEST_FIXTURES "/campaign/level", "Level1", 7}, {});
  run.advanceTo(30);
  Drag wide = dragForImpulse(-3.0f, 0.2f);
  ASSERT_EQ(run.foreseeDrag(wide), Flight::Misses);
  SceneObject* target = nullptr;
  for (SceneObject* o : run.session().world().sceneOrder())
    if (o->getComponent<NormalPlanet>() && o->activeInHierarchy() && !target) target = o;
  ASSERT_NE(target, nullptr);
  Vec3 p = target->position();
  target->setPosition(Vec3{p.x * 1.1f, p.y * 1.1f, p.z});
  run.step();
  EXPECT_EQ(run.foreseeDrag(wide), Flight::Unsure);
  run.step();  // on its new circle it turns as before
  EXPECT_EQ(run.foreseeDrag(wide), Flight::Misses);
}

}  // namespace
}  // namespace of::solver
