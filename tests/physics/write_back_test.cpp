// Which bodies write their pose to their transform after a step: the dynamic ones, whatever
// they were made as, including bodies made during play and bodies whose type changes there.
#include <gtest/gtest.h>

#include "tests/physics/physics_helpers.h"

namespace of::test {
namespace {

const char* kField = R"({"format": 1, "objects": [
  {"name": "Ball", "components": {"Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": 0.25}}},
  {"name": "Shot", "position": [0, 5], "components": {"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.25}}}]})";

TEST(WriteBack, FollowsBodiesMadeAndTypesChangedInPlay) {
  TestWorld w;
  w.loadJson(kField);
  w.step();
  SceneObject& ball = w.obj("/Ball");
  auto& body = w.get<Rigidbody2D>("/Ball");

  // Kinematic: the body follows the transform, nothing is written back.
  body.setVelocity({6, 0});
  w.step(10);
  EXPECT_FLOAT_EQ(ball.position().x, 0.0f);

  // Made dynamic: from its next step it flies and writes where it is.
  body.bodyType = BodyType::Dynamic;
  w.step();
  body.setVelocity({6, 0});
  w.step(30);
  EXPECT_NEAR(ball.position().x, 3.0f, 0.2f);
  EXPECT_NEAR(ball.position().x, body.bodyPosition().x, 1e-6f);

  // Kinematic again: it stays where its transform is, still as ever.
  body.bodyType = BodyType::Kinematic;
  w.step();
  const float held = ball.position().x;
  body.setVelocity({6, 0});
  w.step(10);
  EXPECT_FLOAT_EQ(ball.position().x, held);

  // A dynamic body made in play, after the others, writes back too; so does the shot throughout.
  SceneObject& late = w.world().createObject("Late");
  late.setPosition({-3, 0, 0});
  auto& lateBody = w.world().addComponent<Rigidbody2D>(late);
  w.world().addComponent<CircleCollider2D>(late).radius = 0.25f;
  w.step();
  lateBody.setVelocity({0, -6});
  w.get<Rigidbody2D>("/Shot").setVelocity({0, 6});
  w.step(30);
  EXPECT_NEAR(late.position().y, -3.0f, 0.2f);
  EXPECT_NEAR(w.obj("/Shot").position().y, 8.0f, 0.2f);
}

}  // namespace
}  // namespace of::test
