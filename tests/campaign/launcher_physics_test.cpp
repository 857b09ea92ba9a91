// The launcher and the shoot planet reset on real bodies.
#include <gtest/gtest.h>

#include "campaign/dgrag_shoot.h"
#include "campaign/reset_shoot_planet.h"
#include "tests/support/test_world.h"

using namespace of;
using of::test::TestWorld;

namespace {

// Launcher, body and reset sit on one object, and rb points back to it, so a push and a reset act
// on the same body.
const char* kPlanet = R"({"format": 1, "objects": [
  {"name": "Main Camera", "components": {"Camera": {}}},
  {"name": "Planet", "position": [0, -6], "components": {
     "Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.25},
     "LineRenderer": {}, "DgragShoot": {"BallPower": 0.5, "rb": "/Planet", "minimumpower": [-5, -5], "Maximumpower": [5, 5]},
     "ResetShootPlanet": {}}}]})";

// Press and release need a frame each for the launcher to see both. The push is from minus to, so
// it points against the drag: (0, 0) to (-20, -2) gives (20, 2) before the limit.
void drag(TestWorld& w, Vec2 from, Vec2 to) {
  w.press(from);
  w.step();
  w.release(to);
  w.step();
}

void expectVelocity(Vec2 v, Vec2 expected) {
  EXPECT_NEAR(v.x, expected.x, 1e-4);
  EXPECT_NEAR(v.y, expected.y, 1e-4);
}

}  // namespace

TEST(LauncherPhysics, ReleasePushesTheBodyWithTheLimitedDragTimesPower) {
  TestWorld w;
  w.loadJson(kPlanet);
  w.step();
  auto& body = w.get<Rigidbody2D>("/Planet");
  const float m = body.mass();
  drag(w, {0, 0}, {-20, -2});  // limited to (5, 2)
  expectVelocity(body.velocity(), Vec2{5 * 0.5f / m, 2 * 0.5f / m});
  Vec3 before = w.obj("/Planet").position();
  w.step(10);
  EXPECT_GT(w.obj("/Planet").position().x, before.x);
  EXPECT_GT(w.obj("/Planet").position().y, before.y);
}

// The pushes add up: (0, 2) from the first drag and (-1, 0) from the second make (-1, 2), times
// power over mass. This also needs the first velocity to last undiminished through the five frames
// between.
TEST(LauncherPhysics, ASecondReleaseInFlightPushesAgain) {
  TestWorld w;
  w.loadJson(kPlanet);
  w.step();
  auto& body = w.get<Rigidbody2D>("/Planet");
  const float m = body.mass();
  drag(w, {0, 0}, {0, -2});
  w.step(5);
  drag(w, {1, 1}, {2, 1});
  expectVelocity(body.velocity(), Vec2{-1 * 0.5f / m, 2 * 0.5f / m});
}

// The push reaches the velocity while time stands still, but the position changes only once time
// runs. The final check shows that it was applied once, at full strength.
TEST(LauncherPhysics, ReleaseWhilePausedPushesAndTheBodyMovesOnceTimeRuns) {
  TestWorld w;
  w.loadJson(kPlanet);
  w.step();
  auto& body = w.get<Rigidbody2D>("/Planet");
  w.world().setTimeScale(0);
  drag(w, {0, 0}, {0, -3});
  Vec3 at = w.obj("/Planet").position();
  w.step(20);
  EXPECT_EQ(w.obj("/Planet").position(), at);
  w.world().setTimeScale(1);
  w.step(10);
  EXPECT_GT(w.obj("/Planet").position().y, at.y + 0.1f);
  expectVelocity(body.velocity(), Vec2{0, 3 * 0.5f / body.mass()});
}

TEST(ResetShootPlanetPhysics, MovesToTheOriginOncePerContactAndKeepsTheVelocity) {
  TestWorld w;
  w.loadJson(kPlanet);
  w.step();
  auto& body = w.get<Rigidbody2D>("/Planet");
  drag(w, {0, 0}, {-1, 0});
  w.step(5);
  Vec2 v = body.velocity();
  ASSERT_GT(v.x, 0);
  // The contact is reported by hand with the camera's object as the other party, so the reset does
  // not depend on meeting a planet.
  w.get<ResetShootPlanet>("/Planet").onContactBegin(w.obj("/Main Camera"));
  w.step();
  // Moved in this frame's tick, after the physics step: exactly at the origin, velocity kept.
  EXPECT_EQ(w.obj("/Planet").position(), (Vec3{0, 0, 0}));
  // The flag is cleared in the same tick as the move. Left set, it would pull the body back to the
  // origin in later frames, and the distance of six frames' flight checked below would not be
  // reached.
  EXPECT_FALSE(w.get<ResetShootPlanet>("/Planet").colidido);
  expectVelocity(body.velocity(), v);
  w.step(6);
  EXPECT_NEAR(w.obj("/Planet").position().x, v.x * 6.0f / 60.0f, 1e-3);  // flying on from the origin, once
}
