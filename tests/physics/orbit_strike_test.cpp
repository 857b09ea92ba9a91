// A shot flung with an impulse strikes a kinematic target that rides on a turning orbit.
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include "tests/physics/physics_helpers.h"

namespace of::test {
namespace {

std::string strikeScene(float orbitSpeed) {
  return R"({"format": 1, "objects": [
    {"name": "Orbit", "components": {"TestOrbit": {"speed": )" +
         std::to_string(orbitSpeed) + R"(}}, "children": [
      {"name": "Target", "position": [3, 0], "components": {
        "Rigidbody2D": {"bodyType": "Kinematic"},
        "CircleCollider2D": {"radius": 0.5, "restitution": 1, "friction": 0},
        "ContactCounter": {}}}]},
    {"name": "Shot", "position": [3, 3], "components": {
      "Rigidbody2D": {"bullet": true},
      "CircleCollider2D": {"radius": 0.25, "restitution": 1, "friction": 0},
      "ContactCounter": {}}}]})";
}

struct Strike {
  const char* name;
  float orbitSpeed;  // degrees per second
};

class OrbitStrike : public ::testing::TestWithParam<Strike> {};

TEST_P(OrbitStrike, ContactBeginsOnceOnBothAndTheBounceCarriesTheTargetsMotion) {
  TestWorld w;
  w.loadJson(strikeScene(GetParam().orbitSpeed));
  w.step(2);  // the orbit is turning, the target's body has caught up with it
  auto& shot = w.get<Rigidbody2D>("/Shot");
  auto& target = w.get<Rigidbody2D>("/Orbit/Target");
  auto& shotHits = w.get<ContactCounter>("/Shot");
  auto& targetHits = w.get<ContactCounter>("/Orbit/Target");

  const Vec2 v{0, -10};
  shot.addImpulse(v * shot.mass());
  EXPECT_FLOAT_EQ(shot.velocity().y, -10.0f);

  int frames = 0;
  while (shotHits.contacts == 0 && frames++ < 60) w.step();
  ASSERT_EQ(shotHits.contacts, 1) << "the shot never reached the target";
  EXPECT_EQ(targetHits.contacts, 1);
  EXPECT_EQ(shotHits.lastOther, "/Orbit/Target");
  EXPECT_EQ(targetHits.lastOther, "/Shot");

  // The target moves with the orbit's real speed: omega x r, r taken halfway through the step.
  Vec2 u = target.velocity();
  Vec2 r = target.bodyPosition() - u * (0.5f / 60);
  float omega = GetParam().orbitSpeed * 3.14159265f / 180.0f;
  EXPECT_NEAR(u.x, -omega * r.y, 0.01f);
  EXPECT_NEAR(u.y, omega * r.x, 0.01f);

  // An elastic bounce off a moving wall of infinite mass: v' = v - 2((v - u).n) n.
  Vec2 d = shot.bodyPosition() - target.bodyPosition();
  Vec2 n = d * (1.0f / len(d));
  float vn = dot(v - u, n);
  Vec2 expected = v - n * (2 * vn);
  Vec2 after = shot.velocity();
  EXPECT_NEAR(after.x, expected.x, 0.3f);
  EXPECT_NEAR(after.y, expected.y, 0.3f);
  EXPECT_GT(after.y, 0) << "the shot bounces back up";
  if (omega > 0) {
    EXPECT_GT(len(after), 12.0f) << "a target coming at the shot sends it back faster";
  } else {
    EXPECT_NEAR(len(after), 10.0f, 0.1f);
  }

  // It flies away: no second contact on either side.
  w.step(60);
  EXPECT_EQ(shotHits.contacts, 1);
  EXPECT_EQ(targetHits.contacts, 1);
  EXPECT_GT(shot.bodyPosition().y, 5.0f);
}

INSTANTIATE_TEST_SUITE_P(Orbits, OrbitStrike,
                         ::testing::Values(Strike{"Turning", 90.0f}, Strike{"Still", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KinematicRide, TargetFollowsItsOrbitByVelocityWithoutLagBuildingUp) {
  TestWorld w;
  w.loadJson(strikeScene(120.0f));
  auto& target = w.get<Rigidbody2D>("/Orbit/Target");
  for (int i = 0; i < 90; ++i) {
    w.step();
    // The body reaches the pose its transform had when the frame began: one frame behind, never more.
    Vec2 body = target.bodyPosition();
    EXPECT_NEAR(len(body), 3.0f, 1e-3f);
    float speed = len(target.velocity());
    if (i > 0) {
      EXPECT_NEAR(speed, 120.0f * 3.14159265f / 180.0f * 3.0f, 0.05f) << "frame " << i;
    }
  }
  // The body also turns with the orbit, as the transform does.
  float bodyDeg = target.body()->GetAngle() * 57.29578f;
  float orbitDeg = w.obj("/Orbit/Target").rotation().angleZ();
  EXPECT_NEAR(std::remainder(bodyDeg - orbitDeg, 360.0f), -2.0f, 0.05f) << "one frame of 120 deg/s behind";
}

}  // namespace
}  // namespace of::test
