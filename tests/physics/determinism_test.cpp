// The same scene and the same input give bit-identical bodies, run after run.
#include <box2d/b2_body.h>
#include <gtest/gtest.h>

#include <cstring>

#include "tests/physics/physics_helpers.h"

namespace of::test {
namespace {

// A small level: three turning orbits with targets that send the shot back when struck,
// hazards, a trigger, and walls the shot bounces off.
const char* kLevel = R"({"format": 1, "objects": [
  {"name": "Orbit1", "components": {"TestOrbit": {"speed": 40}}, "children": [
    {"name": "T1", "position": [2, 0], "components": {
      "Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": 0.4, "restitution": 0.5},
      "DispatchAction": {"action": "moveOther"}}},
    {"name": "T2", "position": [-2, 0], "components": {
      "Rigidbody2D": {"bodyType": "Kinematic"}, "BoxCollider2D": {"size": [0.6, 0.6]}}}]},
  {"name": "Orbit2", "rotation": [0, 0, 30], "components": {"TestOrbit": {"speed": -65}}, "children": [
    {"name": "T3", "position": [0, 3.5], "components": {
      "Rigidbody2D": {"bodyType": "Kinematic"},
      "PolygonCollider2D": {"points": [[-0.4, -0.3], [0.4, -0.3], [0, 0.5]], "restitution": 0.8}}}]},
  {"name": "Orbit3", "components": {"TestOrbit": {"speed": 25}}, "children": [
    {"name": "T4", "position": [0, -5], "components": {
      "Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": 0.5, "restitution": 1}}}]},
  {"name": "Hazard", "position": [3, 5], "components": {"CircleCollider2D": {"radius": 0.3}}},
  {"name": "Gate", "position": [-3, -3], "components": {"BoxCollider2D": {"size": [1, 0.2], "isTrigger": true}}},
  {"name": "Walls", "components": {"EdgeCollider2D": {
    "points": [[-4.5, -8], [4.5, -8], [4.5, 8], [-4.5, 8], [-4.5, -8]], "restitution": 0.9}}},
  {"name": "Shot", "position": [0, -7], "components": {
    "Rigidbody2D": {"bullet": true, "linearDamping": 0.02}, "CircleCollider2D": {"radius": 0.25, "restitution": 0.7}}},
  {"name": "Ball", "position": [1, 6], "components": {
    "Rigidbody2D": {"gravityScale": 0.3}, "CircleCollider2D": {"radius": 0.35, "density": 2}}}]})";

void mix(uint64_t& h, const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}

// FNV-1a over every body's position, angle and velocities, and every transform, bit for bit.
uint64_t hashBodies(TestWorld& w) {
  uint64_t h = 1469598103934665603ull;
  for (SceneObject* o : w.world().sceneOrder()) {
    Vec3 p = o->position();
    mix(h, &p, sizeof p);
    if (auto* rb = o->getComponent<Rigidbody2D>()) {
      const b2Body* b = rb->body();
      b2Vec2 at = b->GetPosition(), v = b->GetLinearVelocity();
      float a = b->GetAngle(), w2 = b->GetAngularVelocity();
      mix(h, &at, sizeof at);
      mix(h, &v, sizeof v);
      mix(h, &a, sizeof a);
      mix(h, &w2, sizeof w2);
    }
  }
  return h;
}

// Flings the shot now and then, as a player would, and steps 600 frames.
uint64_t play(float push) {
  TestWorld w;
  w.loadJson(kLevel);
  auto& shot = w.get<Rigidbody2D>("/Shot");
  uint64_t h = 0;
  for (int f = 0; f < 600; ++f) {
    if (f % 150 == 10) shot.addImpulse(Vec2{push, 11.0f - static_cast<float>(f % 7)} * shot.mass());
    w.step();
    h ^= hashBodies(w) + static_cast<uint64_t>(f);
  }
  return h;
}

TEST(Determinism, TwoRunsOfTheSameSceneAndInputHashAlike) {
  uint64_t a = play(1.5f), b = play(1.5f);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, play(1.5001f)) << "the hash sees a different input";
}

}  // namespace
}  // namespace of::test
