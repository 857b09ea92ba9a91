// Physics on Box2D: kinematic bodies riding on turning parents, contacts and triggers,
// activity, placement, time scale, safe dispatch and determinism.
#include <gtest/gtest.h>

#include <cstring>

#include "app/physics_checks.h"
#include "platform/core/physics/physics2d.h"
#include "platform/core/physics/rigidbody2d.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Turns its object about z, like an orbit.
class Spinner : public Component {
 public:
  float degreesPerSecond = 0;
  // Scaling by deltaTime makes the turn follow game time: at 90 degrees per second a frame of 1/60
  // s adds 1.5 degrees, and a frame of zero length adds nothing.
  void update() override { gameObject().rotate({0, 0, degreesPerSecond * deltaTime()}); }
  BOOST_DESCRIBE_CLASS(Spinner, (Component), (degreesPerSecond), (), ())
};
OF_TEST_COMPONENT(Spinner);

// Counts the events its object receives.
class Counter : public Component {
 public:
  int contacts = 0, triggers = 0;
  // Holds the bare name, not the path, so tests compare it with "Wall" and not "/Wall".
  std::string lastOther;
  void onContactBegin(SceneObject& o) override {
    ++contacts;
    lastOther = o.name();
  }
  void onTriggerEnter(SceneObject& o) override {
    ++triggers;
    lastOther = o.name();
  }
  // No field is described, so scenes add this component with empty braces and tests read the
  // counts from the object.
  BOOST_DESCRIBE_CLASS(Counter, (Component), (), (), ())
};
OF_TEST_COMPONENT(Counter);

// On contact: destroys the other object and hides its own, the roughest thing a handler can do.
class Wrecker : public Component {
 public:
  // The other object is used again after destroy, so this relies on destroy leaving it usable
  // until the handler returns. Hiding its own object as well means that both sides of the contact
  // are out before the next event is handed out.
  void onContactBegin(SceneObject& o) override {
    world().destroy(o);
    o.setActive(false);
    gameObject().setActive(false);
  }
  BOOST_DESCRIBE_CLASS(Wrecker, (Component), (), (), ())
};
OF_TEST_COMPONENT(Wrecker);

// With the orbit unturned the target sits at (0, 1), two units below the centre at (0, 3). The
// shot at (0, 0.2) is 0.8 away while the radii add up to 0.75, so the two start 0.05 apart and do
// not touch until something moves.
std::string orbitScene(float spin, bool targetActive = true) {
  return R"({"format": 1, "objects": [
    {"name": "Orbit", "position": [0, 3], "components": {"Spinner": {"degreesPerSecond": )" +
         std::to_string(spin) + R"(}},
     "children": [{"name": "Target", "active": )" + (targetActive ? "true" : "false") + R"(, "position": [0, -2],
       "components": {"Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": 0.5, "friction": 0.8},
                      "Counter": {}}}]},
    {"name": "Shot", "position": [0, 0.2], "components": {
      "Rigidbody2D": {"bullet": true}, "CircleCollider2D": {"radius": 0.25, "friction": 0.8, "restitution": 0.5},
      "Counter": {}}}]})";
}

struct Flight {
  Vec2 after;
  int targetContacts, shotContacts;
};

// Returns the shot's velocity after the strike and the contacts each side counted. At 60 degrees
// per second the first 30 frames turn the orbit by about 30 degrees, taking the target from (0, 1)
// to about (1, 1.27), so the launch point has to be worked out from where the target is now.
Flight flingUp(float spin) {
  TestWorld w;
  w.loadJson(orbitScene(spin));
  w.step(30);  // the orbit is turning at full speed
  // Put the shot just below wherever the target has got to.
  Vec3 t = w.obj("/Orbit/Target").position();
  // The radii add up to 0.75, so 0.8 below leaves a gap of 0.05. Placing the shot any nearer than
  // 0.75 would start it overlapping the target.
  w.obj("/Shot").setPosition({t.x, t.y - 0.8f, 0});
  auto& rb = w.get<Rigidbody2D>("/Shot");
  // An impulse is mass times change of velocity, so multiplying by the mass gives 6 units per
  // second whatever the shot weighs.
  rb.addImpulse({0, 6.0f * rb.mass()});  // 6 units per second upwards
  // The strike comes within the first few frames. The rest give a wrongly repeated contact time to
  // show up in the counts.
  w.step(30);
  return {rb.velocity(), w.get<Counter>("/Orbit/Target").contacts, w.get<Counter>("/Shot").contacts};
}

TEST(Physics, ShotStrikesTargetOnTurningOrbitOnceAndBouncesWithItsMotion) {
  // The target sits below its orbit's centre; turning anticlockwise it moves towards +x.
  Flight still = flingUp(0), ccw = flingUp(60), cw = flingUp(-60);
  for (const Flight& f : {still, ccw, cw}) {
    EXPECT_EQ(f.targetContacts, 1);
    EXPECT_EQ(f.shotContacts, 1);
    EXPECT_LT(f.after.y, 0.0f) << "the shot bounces back down";
  }
  // The shot meets a still target straight below its centre, so the push is vertical and nothing
  // turns it sideways.
  EXPECT_NEAR(still.after.x, 0.0f, 0.05f);
  EXPECT_GT(ccw.after.x, 0.2f) << "friction with the moving target drags the shot along";
  EXPECT_LT(cw.after.x, -0.2f);
}

TEST(Physics, KinematicBodyFollowsItsTurningParentByVelocity) {
  TestWorld w;
  w.loadJson(orbitScene(90));
  w.step(60);
  auto& rb = w.get<Rigidbody2D>("/Orbit/Target");
  SceneObject& t = w.obj("/Orbit/Target");
  b2Vec2 p = rb.body()->GetPosition();
  // One frame behind at most: the body is driven towards the pose of the last tick.
  EXPECT_NEAR(p.x, t.position().x, 0.06f);
  // The target moves about 3.14 units per second, or 0.052 a frame, so 0.06 allows a lag of one
  // frame but not two. After 60 frames the orbit has turned about 90 degrees and the target is
  // moving almost straight up, so the lag shows mainly in y.
  EXPECT_NEAR(p.y, t.position().y, 0.06f);
  float speed = std::hypot(rb.body()->GetLinearVelocity().x, rb.body()->GetLinearVelocity().y);
  EXPECT_NEAR(speed, 2.0f * 3.14159265f / 2.0f, 0.05f) << "radius 2 at 90 degrees per second";
}

TEST(Physics, TriggerWallReportsEntryToBothOnce) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Wall", "position": [3, 0], "components": {"BoxCollider2D": {"size": [1, 10], "isTrigger": true}, "Counter": {}}},
    {"name": "Ball", "components": {"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.2}, "Counter": {}}}]})");
  w.get<Rigidbody2D>("/Ball").setVelocity({6, 0});
  // The wall spans x from 2.5 to 3.5. In 60 frames the ball covers 6 units, so it enters, crosses
  // and leaves, and one entry must still be the whole count.
  w.step(60);
  EXPECT_EQ(w.get<Counter>("/Wall").triggers, 1);
  EXPECT_EQ(w.get<Counter>("/Ball").triggers, 1);
  EXPECT_EQ(w.get<Counter>("/Ball").lastOther, "Wall");
  EXPECT_EQ(w.get<Counter>("/Ball").contacts, 0);
  EXPECT_GT(w.obj("/Ball").position().x, 4.0f) << "a trigger does not stop the body";
}

TEST(Physics, InactiveTargetIsPassedThroughAndCollidesOnceReactivated) {
  TestWorld w;
  w.loadJson(orbitScene(0, false));
  auto& rb = w.get<Rigidbody2D>("/Shot");
  rb.setVelocity({0, 3});
  // At 3 units per second the shot rises from 0.2 to about 3.2, right through the place at y = 1
  // where the hidden target would stop it.
  w.step(60);
  EXPECT_EQ(w.get<Counter>("/Shot").contacts, 0);
  EXPECT_GT(w.obj("/Shot").position().y, 2.0f);
  w.obj("/Shot").setPosition({0, 0.2f, 0});
  rb.setVelocity({0, 3});
  w.obj("/Orbit/Target").setActive(true);
  w.step(30);
  EXPECT_EQ(w.get<Counter>("/Shot").contacts, 1);
  EXPECT_LT(rb.velocity().y, 0.0f);
}

TEST(Physics, MovingADynamicBodyKeepsItsVelocity) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "Ball", "position": [2, 2],
    "components": {"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.2}}}]})");
  auto& rb = w.get<Rigidbody2D>("/Ball");
  rb.setVelocity({3, -1});
  w.step(10);
  w.obj("/Ball").setPosition({0, 0, 0});
  // Checked before any step, so it is the move itself that must leave the velocity alone.
  EXPECT_EQ(rb.velocity(), (Vec2{3, -1}));
  w.step(1);
  // One frame adds a sixtieth of the velocity to the new position, giving 0.05 and about -0.017.
  // Had the body stayed at its old place, the step would bring the object back near (2, 2).
  EXPECT_NEAR(w.obj("/Ball").position().x, 3.0f / 60.0f, 1e-4f);
  EXPECT_NEAR(w.obj("/Ball").position().y, -1.0f / 60.0f, 1e-4f);
}

TEST(Physics, TimeScaleZeroFreezesBodiesAndOrbitsAndOneResumes) {
  TestWorld w;
  w.loadJson(orbitScene(90));
  w.get<Rigidbody2D>("/Shot").setVelocity({1, 0});
  w.step(5);
  Vec3 shot = w.obj("/Shot").position(), target = w.obj("/Orbit/Target").position();
  w.world().setTimeScale(0);
  w.step(30);
  // Equality is exact on purpose: a paused frame must not move anything even by a rounding error.
  EXPECT_EQ(w.obj("/Shot").position(), shot);
  EXPECT_EQ(w.obj("/Orbit/Target").position(), target);
  // An impulse while paused changes the velocity but moves nothing until time runs again.
  w.get<Rigidbody2D>("/Shot").addImpulse({0, 1});
  w.step(5);
  EXPECT_EQ(w.obj("/Shot").position(), shot);
  w.world().setTimeScale(1);
  w.step(5);
  EXPECT_GT(w.obj("/Shot").position().x, shot.x);
  // The shot was moving along x only before the pause, so a rise in y shows that the impulse given
  // while paused was kept.
  EXPECT_GT(w.obj("/Shot").position().y, shot.y);
}

TEST(Physics, HandlersThatDestroyAndDeactivateDuringDispatchAreSafe) {
  // Two wreckers meet one ball in the same step; the second event finds the ball gone.
  TestWorld w;
  // The wreckers stand evenly on either side of the ball's path, so it touches both in the same
  // step. Contact comes when the centres are 0.6 apart: 0.45 across leaves about 0.4 in height, so
  // the ball is near y = 0.6. The wreckers are 0.9 apart and do not touch each other.
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "W1", "position": [-0.45, 1], "components": {"Rigidbody2D": {"bodyType": "Kinematic"},
      "CircleCollider2D": {"radius": 0.3}, "Wrecker": {}, "Counter": {}}},
    {"name": "W2", "position": [0.45, 1], "components": {"Rigidbody2D": {"bodyType": "Kinematic"},
      "CircleCollider2D": {"radius": 0.3}, "Wrecker": {}, "Counter": {}}},
    {"name": "Ball", "components": {"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.3}, "Counter": {}}}]})");
  w.get<Rigidbody2D>("/Ball").setVelocity({0, 4});
  w.step(40);
  EXPECT_EQ(w.find("/Ball"), nullptr);
  // Adding up both sides leaves open which wrecker's event came first, as the test does not depend
  // on that order.
  int wrecked = (w.find("/W1")->activeSelf() ? 0 : 1) + (w.find("/W2")->activeSelf() ? 0 : 1);
  EXPECT_EQ(wrecked, 1) << "only the first event of the step acts; the second is dropped";
  w.step(10);  // bodies of destroyed and hidden objects are gone without harm
}

// Each call builds its own world, so nothing carries over from one run to the next. The hash runs
// on through all 240 frames, so a difference in an early frame still counts at the end.
uint64_t runAndHash() {
  TestWorld w;
  w.loadJson(orbitScene(75));
  w.get<Rigidbody2D>("/Shot").addImpulse({0.3f, 0.6f});
  uint64_t h = 1469598103934665603ull;
  for (int f = 0; f < 240; ++f) {
    w.step();
    for (const char* path : {"/Shot", "/Orbit/Target"}) {
      b2Body* b = w.get<Rigidbody2D>(path).body();
      float vals[5] = {b->GetPosition().x, b->GetPosition().y, b->GetAngle(), b->GetLinearVelocity().x,
                       b->GetLinearVelocity().y};
      unsigned char bytes[sizeof vals];
      // Hashing the raw bytes is stricter than comparing floats: 0.0 and -0.0 compare equal but
      // have different bits.
      std::memcpy(bytes, vals, sizeof vals);
      for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
    }
  }
  return h;
}

TEST(Physics, SameSceneAndInputGiveBitIdenticalBodies) { EXPECT_EQ(runAndHash(), runAndHash()); }

// Part has no Rigidbody2D of its own, so its circle belongs to the body of its parent.
TEST(Physics, CollidersOnChildrenJoinTheirAncestorsBody) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "Body", "components": {"Rigidbody2D": {}},
    "children": [{"name": "Part", "position": [1, 0], "components": {"CircleCollider2D": {"radius": 0.5}}}]}]})");
  auto& rb = w.get<Rigidbody2D>("/Body");
  w.step();
  ASSERT_NE(rb.body(), nullptr);
  // The centre of mass tells where the circle was attached: at the body's own origin it would give
  // 0, not 1.
  EXPECT_NEAR(rb.body()->GetWorldCenter().x, 1.0f, 1e-5f) << "the mass sits at the child's offset";
  // The area of a circle of radius 0.5 is pi times 0.25, about 0.785, which equals the mass at a
  // density of 1.
  EXPECT_NEAR(rb.mass(), 3.14159265f * 0.25f, 1e-4f);
}

}  // namespace
}  // namespace of::test

namespace of::test {
namespace {

// The two scenes differ in whether the second object's body is kinematic or dynamic, and that
// alone decides if the wall is reported.
TEST(PhysicsCheck, WarnsAboutTriggersThatCanOnlyMeetStaticOrKinematicBodies) {
  struct Case {
    const char* scene;
    size_t warnings;
  } cases[] = {
      {R"({"format": 1, "objects": [{"name": "Wall", "components": {"BoxCollider2D": {"isTrigger": true}}},
          {"name": "Mover", "components": {"Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {}}}]})",
       1},
      {R"({"format": 1, "objects": [{"name": "Wall", "components": {"BoxCollider2D": {"isTrigger": true}}},
          {"name": "Ball", "components": {"Rigidbody2D": {}, "CircleCollider2D": {}}}]})",
       0},
  };
  for (const Case& c : cases) {
    TestWorld w;
    w.loadJson(c.scene);
    SceneErrors out;
    checkPhysics(w.world(), BuildEntry{0, "T", "t.json"}, out);
    // A wrong count ends the whole test here, so the remaining scenes are not tried.
    ASSERT_EQ(out.size(), c.warnings) << c.scene;
    for (auto& e : out) {
      EXPECT_TRUE(e.warning);
      EXPECT_EQ(e.objectPath, "/Wall");
    }
  }
}

}  // namespace
}  // namespace of::test
