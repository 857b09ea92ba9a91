// Collider shapes: mass from density and area, scale, colliders on child objects, colliders
// without a body, bad shapes named with their object and field, and which side a chain holds.
#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <functional>

#include "tests/physics/physics_helpers.h"

namespace of::test {
namespace {

std::string bodyWith(const std::string& collider, const std::string& scale = "[1, 1]") {
  return R"({"format": 1, "objects": [{"name": "Body", "scale": )" + scale +
         R"(, "components": {"Rigidbody2D": {}, )" + collider + "}}]}";
}

struct Mass {
  const char* name;
  std::string scene;
  float mass;
};

class ColliderMass : public ::testing::TestWithParam<Mass> {};

TEST_P(ColliderMass, ComesFromDensityTimesArea) {
  TestWorld w;
  w.loadJson(GetParam().scene);
  EXPECT_NEAR(w.get<Rigidbody2D>("/Body").mass(), GetParam().mass, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ColliderMass,
    ::testing::Values(
        Mass{"Circle", bodyWith(R"("CircleCollider2D": {"radius": 0.5, "density": 2})"), 3.14159265f * 0.25f * 2},
        Mass{"Box", bodyWith(R"("BoxCollider2D": {"size": [2, 1]})"), 2.0f},
        Mass{"ScaledBox", bodyWith(R"("BoxCollider2D": {"size": [1, 1]})", "[2, 3]"), 6.0f},
        Mass{"ScaledCircleTakesTheLargerScale", bodyWith(R"("CircleCollider2D": {"radius": 1})", "[0.5, 2]"),
             3.14159265f * 4},
        Mass{"Triangle", bodyWith(R"("PolygonCollider2D": {"points": [[0, 0], [2, 0], [0, 2]], "density": 3})"), 6.0f},
        Mass{"ClockwiseTriangle", bodyWith(R"("PolygonCollider2D": {"points": [[0, 0], [0, 2], [2, 0]]})"), 2.0f},
        Mass{"EdgeHasNoArea", bodyWith(R"("EdgeCollider2D": {"points": [[0, 0], [1, 0]]})"), 1.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Colliders, AChildColliderJoinsItsAncestorsBodyAndOneWithoutABodyIsStatic) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Ship", "position": [0, 2], "components": {"Rigidbody2D": {}}, "children": [
      {"name": "Nose", "position": [1, 0], "components": {"CircleCollider2D": {"radius": 0.5}}}]},
    {"name": "Rock", "position": [3, 2], "components": {"CircleCollider2D": {"radius": 0.5}, "ContactCounter": {}}}]})");
  auto& ship = w.get<Rigidbody2D>("/Ship");
  EXPECT_NEAR(ship.mass(), 3.14159265f * 0.25f, 1e-4f);
  EXPECT_NEAR(ship.body()->GetWorldCenter().x, 1.0f, 1e-5f) << "the shape sits where its child object is";
  EXPECT_EQ(w.world().system<Physics2D>()->box2d().GetBodyCount(), 2) << "the ship, and the rock's own static body";
  ship.setVelocity({5, 0});
  w.step(30);
  EXPECT_EQ(w.get<ContactCounter>("/Rock").contacts, 1);
  EXPECT_EQ(w.get<ContactCounter>("/Rock").lastOther, "/Ship/Nose");
  EXPECT_NEAR(w.obj("/Rock").position().x, 3.0f, 1e-6f) << "a static body stays put";
}

TEST(Colliders, AChildColliderSwitchedOffLeavesItsBodyAndComesBack) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Ship", "components": {"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.5}}, "children": [
      {"name": "Wing", "position": [2, 0], "components": {"BoxCollider2D": {"size": [1, 1]}}}]}]})");
  auto& ship = w.get<Rigidbody2D>("/Ship");
  float full = 3.14159265f * 0.25f + 1.0f;
  EXPECT_NEAR(ship.mass(), full, 1e-4f);
  w.obj("/Ship/Wing").setActive(false);
  EXPECT_NEAR(ship.mass(), 3.14159265f * 0.25f, 1e-4f);
  w.obj("/Ship/Wing").setActive(true);
  EXPECT_NEAR(ship.mass(), full, 1e-4f);
  // Moved relative to the body: the shape moves with it.
  w.obj("/Ship/Wing").setLocalPosition({-2, 0, 0});
  w.step();
  b2Vec2 centre = ship.body()->GetLocalCenter();
  EXPECT_LT(centre.x, 0.0f);
}

struct BadShape {
  const char* name;
  const char* component;
  const char* expected;  // the start of the log line
};

class BadShapes : public ::testing::TestWithParam<BadShape> {};

TEST_P(BadShapes, AreReportedWithObjectAndFieldAndLeftOut) {
  TestWorld w;
  w.loadJson(std::string(R"({"format": 1, "objects": [{"name": "Ring", "children": [{"name": "Bad", "components": {)") +
             GetParam().component + "}}]}]}");
  w.step();
  int found = 0;
  for (auto& line : w.log().lines())
    if (line.rfind(GetParam().expected, 0) == 0) ++found;
  EXPECT_EQ(found, 1) << "expected a line starting with: " << GetParam().expected;
  EXPECT_EQ(w.world().system<Physics2D>()->box2d().GetBodyCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShapes,
    ::testing::Values(
        BadShape{"ZeroRadius", R"("CircleCollider2D": {"radius": 0})", "/Ring/Bad: CircleCollider2D.radius: must be above 0"},
        BadShape{"FlatBox", R"("BoxCollider2D": {"size": [1, -1]})", "/Ring/Bad: BoxCollider2D.size: both sides"},
        BadShape{"TwoPoints", R"("PolygonCollider2D": {"points": [[0, 0], [1, 0]]})",
                 "/Ring/Bad: PolygonCollider2D.points: needs 3 to 8 points, got 2"},
        BadShape{"NineSides", R"("PolygonCollider2D": {"points": [[1,0],[0.77,0.64],[0.17,0.98],[-0.5,0.87],[-0.94,0.34],[-0.94,-0.34],[-0.5,-0.87],[0.17,-0.98],[0.77,-0.64]]})",
                 "/Ring/Bad: PolygonCollider2D.points: needs 3 to 8 points, got 9"},
        BadShape{"Dent", R"("PolygonCollider2D": {"points": [[0, 0], [2, 0], [1, 0.3], [1, 2]]})",
                 "/Ring/Bad: PolygonCollider2D.points: the points do not form a convex polygon"},
        BadShape{"Star", R"("PolygonCollider2D": {"points": [[0,1],[0.59,-0.81],[-0.95,0.31],[0.95,0.31],[-0.59,-0.81]]})",
                 "/Ring/Bad: PolygonCollider2D.points: "},
        BadShape{"Collinear", R"("PolygonCollider2D": {"points": [[0, 0], [1, 0], [2, 0]]})",
                 "/Ring/Bad: PolygonCollider2D.points: the points do not form a convex polygon"},
        BadShape{"OnePointEdge", R"("EdgeCollider2D": {"points": [[0, 0]]})",
                 "/Ring/Bad: EdgeCollider2D.points: needs at least 2 points, got 1 point"},
        BadShape{"RepeatedEdgePoint", R"("EdgeCollider2D": {"points": [[0, 0], [1, 0], [1, 0]], "chain": true})",
                 "/Ring/Bad: EdgeCollider2D.points: points 1 and 2 (almost) coincide"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChainSide {
  const char* name;
  const char* points;
  bool keepsInside;
};

class Chains : public ::testing::TestWithParam<ChainSide> {};

TEST_P(Chains, ClosedChainStopsBodiesOnItsRightHandSide) {
  TestWorld w;
  w.loadJson(std::string(R"({"format": 1, "objects": [
    {"name": "Box", "components": {"EdgeCollider2D": {"chain": true, "points": )") +
             GetParam().points + R"(}}},
    {"name": "Ball", "components": {"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.25, "restitution": 1}}}]})");
  w.get<Rigidbody2D>("/Ball").setVelocity({8, 3});
  w.step(120);
  Vec3 p = w.obj("/Ball").position();
  bool inside = std::fabs(p.x) < 2 && std::fabs(p.y) < 2;
  EXPECT_EQ(inside, GetParam().keepsInside) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Windings, Chains,
                         ::testing::Values(ChainSide{"Clockwise", "[[-2, -2], [-2, 2], [2, 2], [2, -2], [-2, -2]]", true},
                                           ChainSide{"CounterClockwise", "[[-2, -2], [2, -2], [2, 2], [-2, 2], [-2, -2]]",
                                                     false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Colliders, TwoSidedEdgesHoldFromBothSides) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Box", "components": {"EdgeCollider2D": {"points": [[-2, -2], [2, -2], [2, 2], [-2, 2], [-2, -2]]}}},
    {"name": "In", "components": {"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.25, "restitution": 1}}},
    {"name": "Out", "position": [3, 0], "components": {"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.25}}}]})");
  w.get<Rigidbody2D>("/In").setVelocity({8, 3});
  w.get<Rigidbody2D>("/Out").setVelocity({-8, 0});
  w.step(120);
  EXPECT_LT(std::fabs(w.obj("/In").position().x), 2.0f);
  EXPECT_GT(w.obj("/Out").position().x, 2.0f);
}

TEST(Colliders, BodyFieldsChangedAtRunTimeApplyAtTheNextStep) {
  TestWorld w;
  w.loadJson(bodyWith(R"("CircleCollider2D": {"radius": 0.5})"));
  auto& rb = w.get<Rigidbody2D>("/Body");
  rb.gravityScale = 1;
  w.step(30);
  EXPECT_LT(rb.velocity().y, -4.0f);
  rb.bodyType = BodyType::Kinematic;
  w.step();
  EXPECT_EQ(rb.body()->GetType(), b2_kinematicBody);
}

// The physics system looks for changed fields only after one was set: a field set after many
// steps in which none was is still applied at the next step, whether code assigns it or a field
// reader reads it (as the scene file's does), and another body of the same thread's worlds set
// meanwhile does not hide it.
TEST(Colliders, ABodyFieldSetAfterQuietStepsIsAppliedAtTheNextStep) {
  struct Case {
    const char* field;
    nlohmann::json value;
    std::function<void(Rigidbody2D&)> assign;
    std::function<bool(const b2Body&)> holds;
  };
  const Case cases[] = {
      {"gravityScale", 2.0, [](Rigidbody2D& rb) { rb.gravityScale = 2; },
       [](const b2Body& b) { return b.GetGravityScale() == 2; }},
      {"linearDamping", 0.5, [](Rigidbody2D& rb) { rb.linearDamping = 0.5f; },
       [](const b2Body& b) { return b.GetLinearDamping() == 0.5f; }},
      {"angularDamping", 0.25, [](Rigidbody2D& rb) { rb.angularDamping = 0.25f; },
       [](const b2Body& b) { return b.GetAngularDamping() == 0.25f; }},
      {"bullet", true, [](Rigidbody2D& rb) { rb.bullet = true; }, [](const b2Body& b) { return b.IsBullet(); }},
      {"fixedRotation", true, [](Rigidbody2D& rb) { rb.fixedRotation = true; },
       [](const b2Body& b) { return b.IsFixedRotation(); }},
      {"bodyType", "Static", [](Rigidbody2D& rb) { rb.bodyType = BodyType::Static; },
       [](const b2Body& b) { return b.GetType() == b2_staticBody; }},
  };
  for (const Case& c : cases)
    for (bool byReader : {false, true}) {
      TestWorld w;
      w.loadJson(bodyWith(R"("CircleCollider2D": {"radius": 0.5})"));
      auto& rb = w.get<Rigidbody2D>("/Body");
      w.step(20);
      ASSERT_FALSE(c.holds(*rb.body())) << c.field;
      if (byReader) {
        ValueReader reader;
        ASSERT_TRUE(w.world().registry().find("Rigidbody2D")->fields.at(c.field).read(rb, c.value, reader)) << c.field;
      } else {
        c.assign(rb);
      }
      {
        TestWorld other;  // its first step looks at its own bodies
        other.loadJson(bodyWith(R"("CircleCollider2D": {"radius": 0.5})"));
        other.step();
      }
      w.step();
      EXPECT_TRUE(c.holds(*rb.body())) << c.field << (byReader ? " read" : " assigned");
    }
}

// A body turned kinematic at run time is driven to its transform from the next step on; one
// turned dynamic again is left to fly.
TEST(Colliders, ABodyWhoseTypeChangesIsDrivenByItsNewType) {
  TestWorld w;
  w.loadJson(bodyWith(R"("CircleCollider2D": {"radius": 0.5})"));
  auto& rb = w.get<Rigidbody2D>("/Body");
  w.step(10);
  rb.bodyType = BodyType::Kinematic;
  w.step();
  w.obj("/Body").setPosition({1, 0, 0});
  w.step();
  EXPECT_NEAR(rb.bodyPosition().x, 1.0f, 1e-4f);
  EXPECT_NEAR(rb.velocity().x, 60.0f, 1e-2f) << "driven there in one step";
  rb.bodyType = BodyType::Dynamic;
  w.step();
  rb.setVelocity({0, 0});
  w.obj("/Body").setLocalPosition({3, 0, 0});  // a dynamic body is moved there, not driven
  w.step();
  EXPECT_NEAR(rb.bodyPosition().x, 3.0f, 1e-4f);
  EXPECT_EQ(rb.velocity().x, 0.0f);
}

// The one static body in the world (a collider without a body has one of its own).
const b2Body* staticBody(TestWorld& w) {
  const b2Body* found = nullptr;
  for (const b2Body* b = w.world().system<Physics2D>()->box2d().GetBodyList(); b; b = b->GetNext())
    if (b->GetType() == b2_staticBody) found = b;
  return found;
}

float radiusOf(const b2Body& b) { return b.GetFixtureList()->GetShape()->m_radius; }

// A move, turn or scale above a collider reaches it however deep it sits, also after colliders
// below came and went; objects with nothing physical in them are passed over.
TEST(Colliders, ChangesAboveReachCollidersAndBodiesBelow) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Holder", "children": [
      {"name": "Deco", "children": [{"name": "Leaf"}]},
      {"name": "Arm", "children": [
        {"name": "Wall", "position": [1, 0], "components": {"CircleCollider2D": {"radius": 0.5}}}]},
      {"name": "Orbit", "children": [
        {"name": "Target", "position": [0, 2], "components": {"Rigidbody2D": {"bodyType": "Kinematic"},
                                                              "CircleCollider2D": {"radius": 0.25}}}]}]}]})");
  w.step();
  SceneObject& holder = w.obj("/Holder");
  auto& target = w.get<Rigidbody2D>("/Holder/Orbit/Target");

  holder.setLocalPosition({3, 0, 0});
  w.step();
  ASSERT_NE(staticBody(w), nullptr);
  EXPECT_NEAR(staticBody(w)->GetPosition().x, 4.0f, 1e-5f) << "a static body follows a move two levels up";

  w.obj("/Holder/Orbit").setLocalScale({2, 2, 1});
  w.obj("/Holder/Arm").setLocalScale({3, 3, 1});
  w.step();
  EXPECT_NEAR(radiusOf(*target.body()), 0.5f, 1e-6f) << "a carried target's shape grows with its orbit";
  EXPECT_NEAR(radiusOf(*staticBody(w)), 1.5f, 1e-6f);
  EXPECT_NEAR(staticBody(w)->GetPosition().x, 6.0f, 1e-5f);

  w.obj("/Holder/Orbit").rotate({0, 0, 90});
  w.step(5);  // a kinematic body moves at most 2 m a step, so a quarter turn takes a few
  EXPECT_NEAR(target.body()->GetPosition().x, 3.0f - 4.0f, 1e-4f) << "the kinematic target rides its orbit";
  EXPECT_NEAR(radiusOf(*target.body()), 0.5f, 1e-6f) << "a turn does not change the shape";

  w.world().destroy(w.obj("/Holder/Arm"));
  w.step();
  EXPECT_EQ(staticBody(w), nullptr);
  holder.setLocalPosition({0, 0, 0});  // nothing below hears it any more but the target
  w.step();

  // A collider added at run time under the same holder hears its moves again.
  SceneObject& post = w.world().createObject("Post", &holder);
  post.setLocalPosition({0, -1, 0});
  auto& circle = w.world().addComponent<CircleCollider2D>(post);
  circle.radius = 0.5f;
  w.step();
  holder.setLocalPosition({-2, 0, 0});
  w.step();
  ASSERT_NE(staticBody(w), nullptr);
  EXPECT_NEAR(staticBody(w)->GetPosition().x, -2.0f, 1e-5f);
  EXPECT_NEAR(staticBody(w)->GetPosition().y, -1.0f, 1e-5f);
}

// Who hears which transform notices: a kinematic target and the collider on its own object
// need no word of moves (the body reads its transform before each step), a static collider and
// a dynamic body do, and a body's type changed at run time is heard from its next step.
TEST(Colliders, OnlyWhatAMoveCanChangeHearsOfIt) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Orbit", "children": [
      {"name": "Target", "position": [0, 2], "components": {"Rigidbody2D": {"bodyType": "Kinematic"},
                                                            "CircleCollider2D": {"radius": 0.25}}},
      {"name": "Wall", "position": [2, 0], "components": {"CircleCollider2D": {"radius": 0.25}}}]}]})");
  w.step();
  auto& body = w.get<Rigidbody2D>("/Orbit/Target");
  auto& own = w.get<CircleCollider2D>("/Orbit/Target");
  auto& wall = w.get<CircleCollider2D>("/Orbit/Wall");
  EXPECT_FALSE(body.hearsPose());
  EXPECT_FALSE(body.hearsScale());
  EXPECT_FALSE(own.hearsPose());
  EXPECT_TRUE(own.hearsScale());
  EXPECT_TRUE(wall.hearsPose());

  body.bodyType = BodyType::Dynamic;
  w.step();
  EXPECT_TRUE(body.hearsPose());
  w.obj("/Orbit/Target").setPosition({5, 5, 0});  // code places a dynamic body: it goes there at once
  EXPECT_NEAR(body.bodyPosition().x, 5.0f, 1e-5f);
  EXPECT_NEAR(body.bodyPosition().y, 5.0f, 1e-5f);

  // With the body gone, the wall still hears its orbit's turns.
  w.world().destroy(w.obj("/Orbit/Target"));
  w.step();
  w.obj("/Orbit").rotate({0, 0, 90});
  w.step();
  ASSERT_NE(staticBody(w), nullptr);
  EXPECT_NEAR(staticBody(w)->GetPosition().x, 0.0f, 1e-5f);
  EXPECT_NEAR(staticBody(w)->GetPosition().y, 2.0f, 1e-5f);
}

}  // namespace
}  // namespace of::test
