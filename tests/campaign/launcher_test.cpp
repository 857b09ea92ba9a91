/*
 * Checks the launcher without a physics body: pointer events are queued on the test world, a step
 * lets the launcher handle them, and the resulting force and aiming line are read back. The force
 * is the press point minus the release point, limited on each axis by limitAxis. Press and release
 * are given separate frames throughout. The remaining tests cover which line and camera the
 * launcher uses and its behaviour while paused.
 */
#include <gtest/gtest.h>

#include "campaign/dgrag_shoot.h"
#include "tests/support/test_world.h"

using namespace of;
using of::test::TestWorld;

namespace {

// No rb is set, so the force can only be read through lastForce. That value is taken before
// BallPower: the power here is 2, yet the expected forces are the plain limited drags.
std::string launcherScene(Vec2 lo, Vec2 hi) {
  auto v = [](Vec2 p) { return "[" + std::to_string(p.x) + ", " + std::to_string(p.y) + "]"; };
  return R"({"format": 1, "objects": [
    {"name": "Main Camera", "components": {"Camera": {}}},
    {"name": "Launcher", "components": {"LineRenderer": {},
       "DgragShoot": {"BallPower": 2, "minimumpower": )" + v(lo) + R"(, "Maximumpower": )" + v(hi) + R"(}}}]})";
}

// The force field is the expected result after limiting: press (1, 2) and release (2, 4) give (-1,
// -2), which lies inside a box of plus and minus 5 and stays as it is.
struct LimitCase {
  const char* what;
  Vec2 lo, hi, press, release, force;
};

}  // namespace

class LauncherLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LauncherLimit, EachAxisIsLimitedOnItsOwn) {
  const LimitCase& c = GetParam();
  TestWorld w;
  w.loadJson(launcherScene(c.lo, c.hi));
  w.step();
  w.press(c.press);
  w.step();
  w.release(c.release);
  w.step();
  Vec2 f = w.get<DgragShoot>("/Launcher").lastForce();
  EXPECT_FLOAT_EQ(f.x, c.force.x);
  EXPECT_FLOAT_EQ(f.y, c.force.y);
}

// In low_above_high the raw drag is (4, 1) with lo 3 and hi -3: 4 is not below 3 but is above -3,
// so x becomes -3, while 1 is below 3, so y becomes 3.
INSTANTIATE_TEST_SUITE_P(
    Cases, LauncherLimit,
    ::testing::Values(
        // (20, 2) becomes (5, 2): the box changes the direction as well as the strength.
        LimitCase{"plus_minus_five", {-5, -5}, {5, 5}, {0, 0}, {-20, -2}, {5, 2}},
        LimitCase{"inside_the_box", {-5, -5}, {5, 5}, {1, 2}, {2, 4}, {-1, -2}},
        LimitCase{"negative_side", {-5, -5}, {5, 5}, {0, 0}, {3, 7}, {-3, -5}},
        // A tap drags (0, 0): an axis whose minimum is above zero still pushes with it.
        LimitCase{"tap_with_minimum_above_zero", {1, -1}, {5, 5}, {1, 1}, {1, 1}, {1, 0}},
        // lo > hi: below lo gives lo, everything else gives hi.
        LimitCase{"low_above_high", {3, 3}, {-3, -3}, {0, 0}, {-4, -1}, {-3, 3}},
        LimitCase{"low_above_high_below_low", {3, 3}, {-3, -3}, {0, 0}, {-2, 5}, {3, 3}}),
    [](const auto& info) { return std::string(info.param.what); });

// The order of the two tests matters only when the bounds are crossed. With lo 2 and hi -2, 0 is
// below 2 and gives 2 at once; 2 itself is not below 2, goes on to the upper test and gives -2. A
// clamp that tests the upper bound first would change the first of these.
TEST(LimitAxis, LowerBoundIsTestedFirst) {
  EXPECT_EQ(limitAxis(-7, -5, 5), -5);
  EXPECT_EQ(limitAxis(7, -5, 5), 5);
  EXPECT_EQ(limitAxis(5, -5, 5), 5);
  EXPECT_EQ(limitAxis(0, 2, -2), 2);
  EXPECT_EQ(limitAxis(2, 2, -2), -2);
}

TEST(Launcher, AimingLineOnPressHoldAndRelease) {
  TestWorld w;
  w.loadJson(launcherScene({-5, -5}, {5, 5}));
  auto& line = w.get<LineRenderer>("/Launcher");
  w.step();
  EXPECT_EQ(line.positionCount(), 0);

  w.press({1, 2});
  w.step();
  ASSERT_EQ(line.positionCount(), 2);  // zero length in the frame of the press
  EXPECT_EQ(line.positions[0], (Vec3{1, 2, 15}));
  EXPECT_EQ(line.positions[1], (Vec3{1, 2, 15}));

  w.move({-1, 0.5f});
  w.step();
  ASSERT_EQ(line.positionCount(), 2);
  EXPECT_EQ(line.positions[0], (Vec3{1, 2, 15}));
  EXPECT_EQ(line.positions[1], (Vec3{-1, 0.5f, 15}));

  w.step();  // held without moving: redrawn the same
  EXPECT_EQ(line.positionCount(), 2);

  // The pointer moves and lets go in one frame. The force must use this last point, not the held
  // one at (-1, 0.5): (1, 2) minus (-2, 0) is (3, 2).
  w.release({-2, 0});
  w.step();
  EXPECT_EQ(line.positionCount(), 0);
  auto& launcher = w.get<DgragShoot>("/Launcher");
  EXPECT_EQ(launcher.pressPoint(), (Vec3{1, 2, 15}));
  EXPECT_EQ(launcher.releasePoint(), (Vec3{-2, 0, 15}));
  EXPECT_EQ(launcher.lastForce(), (Vec2{3, 2}));
}

// The scene deliberately names the wrong line and camera, and the launcher must replace both by
// the end of the first step. The other camera comes first in the scene, so picking the first one
// found would fail too.
TEST(Launcher, TakesItsOwnLineRendererAndTheMainCamera) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Other Camera", "components": {"Camera": {"isMain": false}}},
    {"name": "Main Camera", "components": {"Camera": {}}},
    {"name": "Elsewhere", "components": {"LineRenderer": {}}},
    {"name": "Launcher", "components": {"LineRenderer": {}, "DgragShoot": {"line": "/Elsewhere", "camera": "/Other Camera"}}}]})");
  w.step();
  auto& launcher = w.get<DgragShoot>("/Launcher");
  EXPECT_EQ(launcher.line.get(), &w.get<LineRenderer>("/Launcher"));
  EXPECT_EQ(launcher.camera.get(), &w.get<Camera>("/Main Camera"));
}

// Aiming must not depend on scaled time: with the time scale at 0 the launcher still handles the
// press and the release.
TEST(Launcher, StillAimsAndShootsWhilePaused) {
  TestWorld w;
  w.loadJson(launcherScene({-5, -5}, {5, 5}));
  w.world().setTimeScale(0);
  w.step();
  w.press({0, 0});
  w.step();
  EXPECT_EQ(w.get<LineRenderer>("/Launcher").positionCount(), 2);
  w.release({1, 1});
  w.step();
  EXPECT_EQ(w.get<DgragShoot>("/Launcher").lastForce(), (Vec2{-1, -1}));
  EXPECT_EQ(w.get<LineRenderer>("/Launcher").positionCount(), 0);
}
