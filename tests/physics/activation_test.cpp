// Triggers, and objects taken out of play: a deactivated body is passed through; reactivated,
// it is back where its transform is now and collides again.
#include <gtest/gtest.h>

#include "tests/physics/physics_helpers.h"

namespace of::test {
namespace {

// Flies a bouncing shot at the objects of one field to test trigger contacts and deactivation.
// Each test loads kField afresh, and those that need a hit call fling to aim the shot, step the
// world and read the ContactCounter on both sides. The parameterised test runs the same three
// flights for four kinds of object. The objects stand far enough apart that a flight can meet only
// the one it is aimed at.
const char* kField = R"({"format": 1, "objects": [
  {"name": "Orbit", "components": {"TestOrbit": {"speed": 0}}, "children": [
    {"name": "Target", "position": [3, 0], "components": {
      "Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": 0.5}, "ContactCounter": {}}}]},
  {"name": "Hazard", "position": [-3, 0], "components": {"CircleCollider2D": {"radius": 0.5}, "ContactCounter": {}}},
  {"name": "Rock", "position": [0, 3], "components": {
    "Rigidbody2D": {"bodyType": "Static"}, "CircleCollider2D": {"radius": 0.5}, "ContactCounter": {}}},
  {"name": "Wall", "position": [3, 5], "components": {
    "BoxCollider2D": {"size": [0.5, 2], "isTrigger": true}, "ContactCounter": {}}},
  {"name": "Shot", "position": [-4, 7, 2], "components": {
    "Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.25, "restitution": 1}, "ContactCounter": {}}}]})";

// Sends the shot from 2 m left of a point to the right at 10 m/s.
void fling(TestWorld& w, Vec2 at) {
  SceneObject& shot = w.obj("/Shot");
  // The z of 2 is the one the scene gives the shot. Bodies meet in x and y alone, so it still hits
  // objects at z 0.
  shot.setPosition({at.x - 2, at.y, 2});
  w.get<Rigidbody2D>("/Shot").setVelocity({10, 0});
}

TEST(Trigger, BodyEnteringATriggerWallCallsTriggerEnterOnBothAndPassesThrough) {
  TestWorld w;
  w.loadJson(kField);
  fling(w, {3, 5});
  // Half a second at 10 m/s is 5 m: from x 1 the shot ends near 6, well beyond the wall's far side
  // at 3.25.
  w.step(30);
  auto& wall = w.get<ContactCounter>("/Wall");
  auto& shot = w.get<ContactCounter>("/Shot");
  EXPECT_EQ(wall.triggers, 1);
  EXPECT_EQ(shot.triggers, 1);
  EXPECT_EQ(wall.lastOther, "/Shot");
  EXPECT_EQ(shot.lastOther, "/Wall");
  EXPECT_EQ(wall.contacts + shot.contacts, 0) << "a trigger never collides";
  EXPECT_EQ(w.get<Rigidbody2D>("/Shot").velocity(), (Vec2{10, 0}));
  EXPECT_GT(w.obj("/Shot").position().x, 4.0f);
}

// The two paths differ only where a parent is switched off: turning off /Orbit must take the
// collider of /Orbit/Target out of play as well.
struct OutOfPlay {
  const char* name;
  const char* deactivate;  // the object switched off
  const char* collider;    // the object whose collider the shot is aimed at
};

class Deactivated : public ::testing::TestWithParam<OutOfPlay> {};

TEST_P(Deactivated, IsPassedThroughThenCollidesAgainWhereItIsNow) {
  TestWorld w;
  w.loadJson(kField);
  w.step();
  SceneObject& c = w.obj(GetParam().collider);
  auto& hits = w.get<ContactCounter>(GetParam().collider);
  auto& shotHits = w.get<ContactCounter>("/Shot");
  auto& shot = w.get<Rigidbody2D>("/Shot");
  Vec2 was = xy(c.position());

  w.obj(GetParam().deactivate).setActive(false);
  fling(w, was);
  w.step(30);
  EXPECT_EQ(hits.contacts, 0);
  EXPECT_EQ(shotHits.contacts, 0);
  EXPECT_EQ(shot.velocity(), (Vec2{10, 0})) << "nothing was in the way";
  // An unhindered shot starts at was.x - 2 and covers 5 m, ending near was.x + 3, so this limit
  // holds only if it flew through.
  EXPECT_GT(shot.bodyPosition().x, was.x + 2);

  // Moved while out of play, then back: it collides at its new place, not the old one.
  Vec2 now = was + Vec2{0, -5};
  c.setPosition({now.x, now.y, 0});
  w.obj(GetParam().deactivate).setActive(true);
  fling(w, was);
  w.step(30);
  EXPECT_EQ(hits.contacts, 0) << "nothing left at the old place";
  fling(w, now);
  w.step(30);
  // The counters are not reset between flights, so 1 means that the third flight alone made
  // contact.
  EXPECT_EQ(hits.contacts, 1);
  EXPECT_EQ(shotHits.contacts, 1);
  EXPECT_LT(shot.velocity().x, 0) << "bounced back";
  // The collider-only hazard has no Rigidbody2D, so there is no body position to compare.
  if (auto* rb = c.getComponent<Rigidbody2D>()) {
    EXPECT_NEAR(rb->bodyPosition().x, now.x, 1e-4f);
    EXPECT_NEAR(rb->bodyPosition().y, now.y, 1e-4f);
  }
}

INSTANTIATE_TEST_SUITE_P(Bodies, Deactivated,
                         ::testing::Values(OutOfPlay{"KinematicTarget", "/Orbit/Target", "/Orbit/Target"},
                                           OutOfPlay{"TargetUnderInactiveOrbit", "/Orbit", "/Orbit/Target"},
                                           OutOfPlay{"ColliderOnlyHazard", "/Hazard", "/Hazard"},
                                           OutOfPlay{"StaticBodyHazard", "/Rock", "/Rock"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A kinematic body is normally driven to its transform by a velocity. The 8.5 m from (3, 0) to
// (-3, -6) would take several steps at Box2D's limit of 2 m a step, so arriving after one step
// with almost no velocity shows that it was placed.
TEST(Deactivated, SwitchingAKinematicBodyOffAndOnTeleportsItEvenWithinOneFrame) {
  TestWorld w;
  w.loadJson(kField);
  w.step();
  SceneObject& target = w.obj("/Orbit/Target");
  target.setActive(false);
  target.setPosition({-3, -6, 0});
  target.setActive(true);
  w.step();
  auto& rb = w.get<Rigidbody2D>("/Orbit/Target");
  EXPECT_NEAR(rb.bodyPosition().x, -3.0f, 1e-5f);
  EXPECT_NEAR(rb.bodyPosition().y, -6.0f, 1e-5f);
  EXPECT_NEAR(len(rb.velocity()), 0.0f, 1e-3f) << "placed, not swept across the field";
}

TEST(Deactivated, ShotKeepsItsVelocityWhileOutOfPlay) {
  TestWorld w;
  w.loadJson(kField);
  auto& shot = w.get<Rigidbody2D>("/Shot");
  shot.setVelocity({1, -2});
  w.step(3);
  Vec2 at = xy(w.obj("/Shot").position());
  w.obj("/Shot").setActive(false);
  // Scaled by the mass, the impulse adds exactly 1 m/s in x whatever the shot weighs: 1 becomes 2
  // after reactivation, y stays -2, and the one step that follows moves x by 2/60 m.
  shot.addImpulse(Vec2{1, 0} * shot.mass());  // pushed while out of play: kept for later
  w.step(20);
  EXPECT_EQ(xy(w.obj("/Shot").position()), at) << "an inactive body does not move";
  w.obj("/Shot").setActive(true);
  w.step();
  EXPECT_NEAR(shot.velocity().x, 2.0f, 1e-5f);
  EXPECT_NEAR(shot.velocity().y, -2.0f, 1e-5f);
  EXPECT_NEAR(w.obj("/Shot").position().x, at.x + 2.0f / 60, 1e-4f);
}

}  // namespace
}  // namespace of::test
