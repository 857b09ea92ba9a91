// One runtime frame of a level-like scene against Box2D stepping the same bodies bare.
// The scene: one dynamic bullet shot, 20 kinematic targets on 3 turning orbits, 10 hazards and
// 4 trigger walls (59 components). The runtime frame does the kinematic drive, the step, the
// write-back, event dispatch, start checks and the ticks; the bare loop moves the same bodies
// with the same motion computed by hand and collects the same contact events.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/all_components.h"
#include "app/game_session.h"
#include "platform/core/physics/rigidbody2d.h"

namespace of {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kResetEvery = 120;  // frames between flings of the shot
const b2Vec2 kShotStart{0.9f, -7.2f};
const b2Vec2 kShotVelocity{1.5f, 14.0f};

struct OrbitSpec {
  float speed;  // degrees per second
  float radius;
  int targets;
};
const OrbitSpec kOrbits[] = {{30, 1.8f, 7}, {-45, 3.0f, 7}, {60, 4.2f, 6}};
constexpr float kTargetRadius = 0.35f, kHazardRadius = 0.3f, kShotRadius = 0.25f;

b2Vec2 hazardAt(int i) { return {-3.6f + 1.8f * static_cast<float>(i % 5), i < 5 ? 6.5f : -6.0f}; }

struct Wall {
  b2Vec2 at, size;
};
const Wall kWalls[] = {{{0, 8.25f}, {9, 0.5f}}, {{0, -8.25f}, {9, 0.5f}}, {{-4.75f, 0}, {0.5f, 16}}, {{4.75f, 0}, {0.5f, 16}}};

float slotAngle(int k, int n) { return 360.0f * static_cast<float>(k) / static_cast<float>(n); }

// Turns its object like the game's orbits do.
class BenchOrbit : public Component {
 public:
  float speed = 0;
  void update() override { gameObject().rotate({0, 0, speed * deltaTime()}); }
  BOOST_DESCRIBE_CLASS(BenchOrbit, (Component), (speed), (), ())
};

const Registry& benchRegistry() {
  static Registry r = [] {
    Registry reg;
    registerAll(reg);
    OF_REGISTER(reg, BenchOrbit);
    return reg;
  }();
  return r;
}

std::string levelScene() {
  using nlohmann::json;
  json objects = json::array();
  for (int o = 0; o < 3; ++o) {
    json children = json::array();
    for (int k = 0; k < kOrbits[o].targets; ++k) {
      float a = slotAngle(k, kOrbits[o].targets) * 3.14159265f / 180.0f;
      children.push_back({{"name", "T" + std::to_string(k)},
                          {"position", {kOrbits[o].radius * std::cos(a), kOrbits[o].radius * std::sin(a)}},
                          {"components",
                           {{"Rigidbody2D", {{"bodyType", "Kinematic"}}},
                            {"CircleCollider2D", {{"radius", kTargetRadius}, {"restitution", 0.8}}}}}});
    }
    objects.push_back({{"name", "Orbit" + std::to_string(o)},
                       {"components", {{"BenchOrbit", {{"speed", kOrbits[o].speed}}}}},
                       {"children", children}});
  }
  for (int i = 0; i < 10; ++i)
    objects.push_back({{"name", "Hazard" + std::to_string(i)},
                       {"position", {hazardAt(i).x, hazardAt(i).y}},
                       {"components", {{"CircleCollider2D", {{"radius", kHazardRadius}}}}}});
  for (int i = 0; i < 4; ++i)
    objects.push_back({{"name", "Wall" + std::to_string(i)},
                       {"position", {kWalls[i].at.x, kWalls[i].at.y}},
                       {"components",
                        {{"BoxCollider2D", {{"size", {kWalls[i].size.x, kWalls[i].size.y}}, {"isTrigger", true}}}}}});
  objects.push_back({{"name", "Shot"},
                     {"position", {kShotStart.x, kShotStart.y}},
                     {"components",
                      {{"Rigidbody2D", {{"bullet", true}}},
                       {"CircleCollider2D", {{"radius", kShotRadius}, {"restitution", 0.8}}}}}});
  return json{{"format", 1}, {"objects", objects}}.dump();
}

void BM_LevelFrame(benchmark::State& state) {
  SessionOptions so;
  so.echoLog = false;
  so.registry = &benchRegistry();
  GameSession session(so);
  World& world = session.world();
  if (hasErrors(world.loadSceneFromJson(levelScene(), "level.json"))) {
    state.SkipWithError("the level scene did not load");
    return;
  }
  SceneObject* shot = world.findPath("/Shot");
  auto* rb = shot->getComponent<Rigidbody2D>();
  const std::vector<PointerEvent> none;
  int frame = 0;
  for (auto _ : state) {
    if (frame++ % kResetEvery == 0) {
      shot->setPosition({kShotStart.x, kShotStart.y, 0});
      rb->setVelocity({kShotVelocity.x, kShotVelocity.y});
    }
    session.frame(none, kDt);
  }
  benchmark::DoNotOptimize(shot->position());
}
BENCHMARK(BM_LevelFrame);

class CollectBegins : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override {
    events.push_back({c->GetFixtureA()->GetUserData().pointer, c->GetFixtureB()->GetUserData().pointer});
  }
  std::vector<std::pair<uintptr_t, uintptr_t>> events;
};

void BM_BareBox2DStep(benchmark::State& state) {
  b2World world({0, -9.81f});
  CollectBegins listener;
  world.SetContactListener(&listener);
  auto circle = [&](b2BodyType type, b2Vec2 at, float r, float restitution, bool bullet) {
    b2BodyDef bd;
    bd.type = type;
    bd.position = at;
    bd.bullet = bullet;
    bd.gravityScale = 0;
    bd.angularDamping = 0.05f;
    b2Body* b = world.CreateBody(&bd);
    b2CircleShape s;
    s.m_radius = r;
    b2FixtureDef fd;
    fd.shape = &s;
    fd.density = 1;
    fd.restitution = restitution;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->CreateFixture(&fd);
    return b;
  };
  struct Target {
    b2Body* body;
    int orbit;
    float slot;  // degrees
  };
  std::vector<Target> targets;
  for (int o = 0; o < 3; ++o)
    for (int k = 0; k < kOrbits[o].targets; ++k) {
      float a = slotAngle(k, kOrbits[o].targets) * b2_pi / 180.0f;
      b2Vec2 at{kOrbits[o].radius * std::cos(a), kOrbits[o].radius * std::sin(a)};
      targets.push_back({circle(b2_kinematicBody, at, kTargetRadius, 0.8f, false), o,
                         slotAngle(k, kOrbits[o].targets)});
    }
  for (int i = 0; i < 10; ++i) circle(b2_staticBody, hazardAt(i), kHazardRadius, 0, false);
  for (const Wall& w : kWalls) {
    b2BodyDef bd;
    bd.position = w.at;
    b2Body* b = world.CreateBody(&bd);
    b2PolygonShape s;
    s.SetAsBox(w.size.x / 2, w.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &s;
    fd.isSensor = true;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->CreateFixture(&fd);
  }
  b2Body* shot = circle(b2_dynamicBody, kShotStart, kShotRadius, 0.8f, true);

  float orbitAngle[3] = {0, 0, 0};
  int frame = 0;
  b2Vec2 shotPose{};
  for (auto _ : state) {
    if (frame++ % kResetEvery == 0) {
      shot->SetTransform(kShotStart, shot->GetAngle());
      shot->SetLinearVelocity(kShotVelocity);
    }
    // Each target is driven by velocity to where its orbit has turned it.
    for (const Target& t : targets) {
      float a = (orbitAngle[t.orbit] + t.slot) * b2_pi / 180.0f;
      float r = kOrbits[t.orbit].radius;
      b2Vec2 goal{r * std::cos(a), r * std::sin(a)};
      b2Vec2 now = t.body->GetPosition();
      t.body->SetLinearVelocity((1.0f / kDt) * (goal - now));
      t.body->SetAngularVelocity(std::remainder(orbitAngle[t.orbit] * b2_pi / 180.0f - t.body->GetAngle(), 2 * b2_pi) /
                                 kDt);
    }
    world.Step(kDt, 8, 3);
    shotPose = shot->GetPosition();
    benchmark::DoNotOptimize(listener.events.data());
    listener.events.clear();
    for (int o = 0; o < 3; ++o) orbitAngle[o] += kOrbits[o].speed * kDt;
  }
  benchmark::DoNotOptimize(shotPose);
}
BENCHMARK(BM_BareBox2DStep);

}  // namespace
}  // namespace of
