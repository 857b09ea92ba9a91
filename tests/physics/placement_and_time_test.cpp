// Setting a dynamic body's position keeps its velocity; time scale 0 freezes bodies and orbits.
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include "tests/physics/physics_helpers.h"

namespace of::test {
namespace {

// Shots is turned 90 degrees, so Shot's local (-6, 0) becomes (0, -6) and its world start is (1,
// 1) + (0, -6) = (1, -5). Target sits 3 units from the object that TestOrbit turns, so it is
// carried round without a velocity set here.
const char* kScene = R"({"format": 1, "objects": [
  {"name": "Orbit", "components": {"TestOrbit": {"speed": 90}}, "children": [
    {"name": "Target", "position": [3, 0], "components": {
      "Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": 0.5}}}]},
  {"name": "Shots", "position": [1, 1], "rotation": [0, 0, 90], "children": [
    {"name": "Shot", "position": [-6, 0, 2], "components": {
      "Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.25}}}]}]})";

TEST(Placement, MovingADynamicBodyKeepsItsVelocityAndItFliesOnFromThere) {
  TestWorld w;
  w.loadJson(kScene);
  SceneObject& o = w.obj("/Shots/Shot");
  auto& shot = w.get<Rigidbody2D>("/Shots/Shot");
  shot.setVelocity({2, 1});
  shot.setAngularVelocity(45);
  w.step(10);
  // The pose goes back to the transform (under a turned parent), z untouched.
  EXPECT_NEAR(o.position().x, shot.bodyPosition().x, 1e-5f);
  EXPECT_NEAR(o.position().y, shot.bodyPosition().y, 1e-5f);
  EXPECT_FLOAT_EQ(o.position().z, 2.0f);
  // GetAngle is in radians, angleZ in degrees. Ten steps at 45 degrees a second add about 7.5 to
  // the parent's 90, so neither side comes near a wrap.
  EXPECT_NEAR(o.rotation().angleZ(), shot.body()->GetAngle() * 57.29578f, 1e-3f);

  Vec2 v = shot.velocity();
  float spin = shot.angularVelocity();
  o.setPosition({-3, -6, 2});  // sent back to the launch point
  EXPECT_EQ(shot.velocity(), v);
  EXPECT_EQ(shot.angularVelocity(), spin);
  // No step has run since setPosition, so the body itself must already have moved.
  EXPECT_NEAR(shot.bodyPosition().x, -3.0f, 1e-5f);
  EXPECT_NEAR(shot.bodyPosition().y, -6.0f, 1e-5f);
  w.step();
  EXPECT_NEAR(o.position().x, -3.0f + v.x / 60, 1e-5f);
  EXPECT_NEAR(o.position().y, -6.0f + v.y / 60, 1e-5f);
  EXPECT_EQ(shot.velocity(), v);
}

TEST(TimeScale, ZeroFreezesBodiesAndOrbitsAndOneResumes) {
  TestWorld w;
  w.loadJson(kScene);
  auto& shot = w.get<Rigidbody2D>("/Shots/Shot");
  auto& target = w.get<Rigidbody2D>("/Orbit/Target");
  shot.setVelocity({3, 0});
  w.step(5);
  Vec2 shotAt = shot.bodyPosition(), targetAt = target.bodyPosition();
  Vec3 shotPose = w.obj("/Shots/Shot").position();
  float orbitAngle = w.obj("/Orbit").rotation().angleZ();

  w.world().setTimeScale(0);
  // At scale 1 these 30 steps would carry the shot 1.5 units and turn the orbit 45 degrees, far
  // beyond any rounding.
  w.step(30);
  EXPECT_EQ(shot.bodyPosition(), shotAt);
  EXPECT_EQ(target.bodyPosition(), targetAt);
  EXPECT_EQ(w.obj("/Shots/Shot").position(), shotPose);
  EXPECT_EQ(w.obj("/Orbit").rotation().angleZ(), orbitAngle);
  EXPECT_EQ(shot.velocity(), (Vec2{3, 0})) << "frozen, not stopped";

  w.world().setTimeScale(1);
  w.step();
  EXPECT_NEAR(shot.bodyPosition().x, shotAt.x + 3.0f / 60, 1e-5f);
  // 90 degrees a second over one step of 1/60 s is 1.5 degrees.
  EXPECT_NEAR(w.obj("/Orbit").rotation().angleZ(), orbitAngle + 1.5f, 1e-3f);
  w.step();
  // One step's turn of 1.5 degrees at radius 3 moves the target about 0.079, so the bound holds
  // even if the body trails its parent by a step.
  EXPECT_GT(len(target.bodyPosition() - targetAt), 0.05f) << "the target rides on again";
}

}  // namespace
}  // namespace of::test
