// One full runtime frame of a level-like scene (kinematic drive, step, events, start
// checks, ticks) against bare Box2D stepping the same bodies with the same motion by hand.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "app/all_components.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/register.h"
#include "platform/core/world.h"

namespace of {
namespace {

constexpr int kOrbits = 3, kTargetsPerOrbit[kOrbits] = {6, 7, 7}, kHazardsPerOrbit[kOrbits] = {3, 3, 4};
constexpr float kRadius[kOrbits] = {1.4f, 2.3f, 3.2f}, kSpeed[kOrbits] = {20, -30, 40};
constexpr float kCentreY = 2.5f;

class BenchOrbit : public Component {
 public:
  float speed = 0;
  void update() override { gameObject().rotate({0, 0, speed * deltaTime()}); }
  BOOST_DESCRIBE_CLASS(BenchOrbit, (Component), (speed), (), ())
};

const Registry& levelRegistry() {
  static Registry r = [] {
    Registry reg;
    registerAll(reg);
    OF_REGISTER(reg, BenchOrbit);
    return reg;
  }();
  return r;
}

std::string levelScene() {
  std::string s = R"({"format": 1, "objects": [)";
  for (int o = 0; o < kOrbits; ++o) {
    s += R"({"name": "Orbit)" + std::to_string(o) + R"(", "position": [0, 2.5], "components": {"BenchOrbit": {"speed": )" +
         std::to_string(kSpeed[o]) + R"(}}, "children": [)";
    int n = kTargetsPerOrbit[o] + kHazardsPerOrbit[o];
    for (int i = 0; i < n; ++i) {
      float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      float r = i < kTargetsPerOrbit[o] ? 0.42f : 0.34f;
      if (i) s += ",";
      s += R"({"name": "B)" + std::to_string(i) + R"(", "position": [)" + std::to_string(kRadius[o] * std::cos(a)) + ", " +
           std::to_string(kRadius[o] * std::sin(a)) +
           R"(], "components": {"Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": )" +
           std::to_string(r) + "}}}";
    }
    s += "]},";
  }
  s += R"({"name": "Walls", "children": [
    {"name": "L", "position": [-5.1, 0], "components": {"BoxCollider2D": {"size": [1.2, 20], "isTrigger": true}}},
    {"name": "R", "position": [5.1, 0], "components": {"BoxCollider2D": {"size": [1.2, 20], "isTrigger": true}}},
    {"name": "T", "position": [0, 8.6], "components": {"BoxCollider2D": {"size": [12, 1.2], "isTrigger": true}}},
    {"name": "D", "position": [0, -8.6], "components": {"BoxCollider2D": {"size": [12, 1.2], "isTrigger": true}}}]},
    {"name": "Shot", "position": [0, -6], "components": {"Rigidbody2D": {"bullet": true},
      "CircleCollider2D": {"radius": 0.28, "restitution": 0.6}}}]})";
  return s;
}

void BM_LevelFrame(benchmark::State& state) {
  World world(levelRegistry());
  world.log().setEcho(false);
  installCoreSystems(world);
  world.loadSceneFromJson(levelScene(), "bench.json");
  world.frame(1.0f / 60);
  auto* shot = world.findPath("/Shot")->getComponent<Rigidbody2D>();
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 240 == 0) {  // fling again from the start so the shot keeps meeting bodies
      world.findPath("/Shot")->setPosition({0, -6, 0});
      shot->setVelocity({1.5f, 9.0f});
    }
    world.frame(1.0f / 60);
  }
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

void BM_BareBox2DStep(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  struct Rider {
    b2Body* body;
    int orbit;
    float angle0;
  };
  std::vector<Rider> riders;
  for (int o = 0; o < kOrbits; ++o) {
    int n = kTargetsPerOrbit[o] + kHazardsPerOrbit[o];
    for (int i = 0; i < n; ++i) {
      float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
      b2BodyDef d;
      d.type = b2_kinematicBody;
      d.position = {kRadius[o] * std::cos(a), kCentreY + kRadius[o] * std::sin(a)};
      b2Body* b = world.CreateBody(&d);
      b2CircleShape c;
      c.m_radius = i < kTargetsPerOrbit[o] ? 0.42f : 0.34f;
      b->CreateFixture(&c, 1.0f);
      riders.push_back({b, o, a});
    }
  }
  b2Vec2 wallPos[4] = {{-5.1f, 0}, {5.1f, 0}, {0, 8.6f}, {0, -8.6f}};
  b2Vec2 wallHalf[4] = {{0.6f, 10}, {0.6f, 10}, {6, 0.6f}, {6, 0.6f}};
  for (int i = 0; i < 4; ++i) {
    b2BodyDef d;
    d.position = wallPos[i];
    b2Body* b = world.CreateBody(&d);
    b2PolygonShape box;
    box.SetAsBox(wallHalf[i].x, wallHalf[i].y);
    b2FixtureDef f;
    f.shape = &box;
    f.isSensor = true;
    b->CreateFixture(&f);
  }
  b2BodyDef sd;
  sd.type = b2_dynamicBody;
  sd.bullet = true;
  sd.gravityScale = 0;
  sd.position = {0, -6};
  b2Body* shot = world.CreateBody(&sd);
  b2CircleShape sc;
  sc.m_radius = 0.28f;
  b2FixtureDef sf;
  sf.shape = &sc;
  sf.density = 1;
  sf.restitution = 0.6f;
  shot->CreateFixture(&sf);
  const float dt = 1.0f / 60;
  float t = 0;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % 240 == 0) {
      shot->SetTransform({0, -6}, 0);
      shot->SetLinearVelocity({1.5f, 9.0f});
    }
    t += dt;
    for (auto& r : riders) {  // the same drive the runtime does: towards this frame's pose
      float a = r.angle0 + kSpeed[r.orbit] * t * 3.14159265f / 180.0f;
      b2Vec2 target{kRadius[r.orbit] * std::cos(a), kCentreY + kRadius[r.orbit] * std::sin(a)};
      b2Vec2 now = r.body->GetPosition();
      r.body->SetLinearVelocity({(target.x - now.x) / dt, (target.y - now.y) / dt});
    }
    world.Step(dt, 8, 3);
    benchmark::DoNotOptimize(shot->GetPosition());
  }
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace of
