// One runtime frame of a level-like scene against Box2D stepping the same bodies bare, on two
// layouts: a synthetic one (one dynamic bullet shot, 20 kinematic targets on 3 turning orbits,
// 10 static hazards, 4 trigger walls) and the busiest shipped level, BOD10, read from its scene
// file with every target and hazard in play at once (20 kinematic riders on 4 orbits). The
// runtime frame does the kinematic drive, the step, the write-back, event dispatch, start checks
// and the ticks; the bare loop moves the same bodies with the same motion computed by hand and
// collects the same contact events.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/all_components.h"
#include "app/game_session.h"
#include "platform/core/physics/rigidbody2d.h"

namespace of {
namespace {

// Both benchmarks step by this same fixed time, whatever the real duration of an iteration, so
// they simulate the same motion.
constexpr float kDt = 1.0f / 60.0f;
// At 60 steps a second this is one fling every 2 simulated seconds.
constexpr int kResetEvery = 120;  // frames between flings of the shot
const b2Vec2 kShotVelocity{1.5f, 14.0f};
constexpr float kShotRadius = 0.25f;

// A body riding an orbit: where it sits at the start (degrees, distance) and its collider.
struct Rider {
  // Polar form suits both users: the scene builder turns it into a local position once, and the
  // bare loop adds the orbit's turn to the angle before each step.
  float angle, distance, radius, restitution;
};
struct OrbitLayout {
  float speed;  // degrees per second
  std::vector<Rider> riders;
};
struct Fixed {
  b2Vec2 at;
  float radius;
};
// The one description both benchmarks build from, which keeps their bodies alike. A layout with no
// orbits stands for a failed load, and both benchmarks test for that before doing anything else.
struct Layout {
  b2Vec2 centre{0, 0};
  std::vector<OrbitLayout> orbits;
  std::vector<Fixed> hazards;  // static
  b2Vec2 shotStart;
};

Layout syntheticLayout() {
  Layout l;
  struct OrbitRing {
    float speed, radius;
    int targets;
  };
  // The counts add up to 7 + 7 + 6 = 20 targets. The negative speed turns the middle ring against
  // the other two.
  for (OrbitRing o : {OrbitRing{30, 1.8f, 7}, OrbitRing{-45, 3.0f, 7}, OrbitRing{60, 4.2f, 6}}) {
    OrbitLayout orbit{o.speed, {}};
    // Spreads the targets evenly round the ring: with 7 of them, target 1 sits at about 51.4
    // degrees and target 2 at about 102.9.
    for (int k = 0; k < o.targets; ++k)
      orbit.riders.push_back({360.0f * static_cast<float>(k) / static_cast<float>(o.targets), o.radius, 0.35f, 0.8f});
    l.orbits.push_back(orbit);
  }
  // Two rows of five: i % 5 steps x from -3.6 to 3.6 by 1.8, and the first five go to y 6.5, the
  // rest to y -6. So i = 7 lands at (0, -6).
  for (int i = 0; i < 10; ++i) l.hazards.push_back({{-3.6f + 1.8f * static_cast<float>(i % 5), i < 5 ? 6.5f : -6.0f}, 0.3f});
  l.shotStart = {0.9f, -7.2f};
  return l;
}

// The orbits of a shipped level scene and everything riding them, with the prefabs' colliders.
Layout levelLayout(const std::string& file) {
  Layout l;
  std::ifstream in(std::filesystem::path(OF_BENCH_SCENES) / file);
  // The last argument turns parse exceptions off. A file that cannot be opened or parsed yields a
  // discarded value, and the empty layout returned below makes the benchmarks skip with an error.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return l;
  for (const auto& root : doc["objects"]) {
    if (root.value("name", "") != "Orbits") continue;
    l.centre = {root["position"][0].get<float>(), root["position"][1].get<float>()};
    for (const auto& orbit : root["children"]) {
      // Children of the orbits root without an orbitScript carry no speed to copy, so they are
      // passed over.
      if (!orbit.contains("components") || !orbit["components"].contains("orbitScript")) continue;
      OrbitLayout o{orbit["components"]["orbitScript"]["moveSpeed"].get<float>(), {}};
      for (const auto& c : orbit["children"]) {
        std::string prefab = c.value("prefab", "");
        float x = c["position"][0].get<float>(), y = c["position"][1].get<float>();
        // The scene file names just the prefab, so the collider sizes are repeated here and must
        // be kept in step with the prefab files by hand. A prefab that is neither of the two named
        // gets 0.42.
        float radius = prefab == "prefabs/hazard.json" ? 0.34f : prefab == "prefabs/last_target.json" ? 0.46f : 0.42f;
        float restitution = prefab == "prefabs/hazard.json" ? 0.0f : 0.4f;
        // Turns the local position into degrees and distance; a child at (0, 2) becomes 90 degrees
        // at distance 2. Hazards found here join the riders, so the layout's static hazard list
        // stays empty for a level.
        o.riders.push_back({std::atan2(y, x) * 180.0f / b2_pi, std::hypot(x, y), radius, restitution});
      }
      l.orbits.push_back(o);
    }
  }
  l.shotStart = {0.0f, -6.2f};
  return l;
}

struct Wall {
  b2Vec2 at, size;
};
const Wall kWalls[] = {{{0, 8.25f}, {9, 0.5f}}, {{0, -8.25f}, {9, 0.5f}}, {{-4.75f, 0}, {0.5f, 16}}, {{4.75f, 0}, {0.5f, 16}}};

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

std::string levelScene(const Layout& l) {
  using nlohmann::json;
  // Made explicitly as an array, so that a layout without entries still writes [] and not null.
  json objects = json::array();
  for (size_t o = 0; o < l.orbits.size(); ++o) {
    json children = json::array();
    for (size_t k = 0; k < l.orbits[o].riders.size(); ++k) {
      const Rider& r = l.orbits[o].riders[k];
      // Undoes the polar form of the layout. The result is relative to the orbit object, which is
      // why riders are written as its children: turning the parent then carries them round.
      float a = r.angle * b2_pi / 180.0f;
      std::string name = "T";
      name += std::to_string(k);
      children.push_back({{"name", name},
                          {"position", {r.distance * std::cos(a), r.distance * std::sin(a)}},
                          {"components",
                           {{"Rigidbody2D", {{"bodyType", "Kinematic"}}},
                            {"CircleCollider2D", {{"radius", r.radius}, {"restitution", r.restitution}}}}}});
    }
    objects.push_back({{"name", "Orbit" + std::to_string(o)},
                       {"position", {l.centre.x, l.centre.y}},
                       {"components", {{"BenchOrbit", {{"speed", l.orbits[o].speed}}}}},
                       {"children", children}});
  }
  // Hazards get a collider but no Rigidbody2D, unlike the riders and the shot. The walls below do
  // the same and are triggers as well.
  for (size_t i = 0; i < l.hazards.size(); ++i)
    objects.push_back({{"name", "Hazard" + std::to_string(i)},
                       {"position", {l.hazards[i].at.x, l.hazards[i].at.y}},
                       {"components", {{"CircleCollider2D", {{"radius", l.hazards[i].radius}}}}}});
  for (int i = 0; i < 4; ++i)
    objects.push_back({{"name", "Wall" + std::to_string(i)},
                       {"position", {kWalls[i].at.x, kWalls[i].at.y}},
                       {"components",
                        {{"BoxCollider2D", {{"size", {kWalls[i].size.x, kWalls[i].size.y}}, {"isTrigger", true}}}}}});
  objects.push_back({{"name", "Shot"},
                     {"position", {l.shotStart.x, l.shotStart.y}},
                     {"components",
                      {{"Rigidbody2D", {{"bullet", true}}},
                       {"CircleCollider2D", {{"radius", kShotRadius}, {"restitution", 0.8}}}}}});
  return json{{"format", 1}, {"objects", objects}}.dump();
}

void BM_LevelFrame(benchmark::State& state, const Layout& layout) {
  if (layout.orbits.empty()) {
    state.SkipWithError("the level layout did not load");
    return;
  }
  SessionOptions so;
  so.echoLog = false;
  // The scene text uses BenchOrbit, which registerAll does not provide, so the session needs this
  // registry to load it.
  so.registry = &benchRegistry();
  GameSession session(so);
  World& world = session.world();
  if (hasErrors(world.loadSceneFromJson(levelScene(layout), "level.json"))) {
    state.SkipWithError("the level scene did not load");
    return;
  }
  // Looked up once, outside the timing. The pointers are used for the whole run, which relies on
  // the loop loading no other scene.
  SceneObject* shot = world.findPath("/Shot");
  auto* rb = shot->getComponent<Rigidbody2D>();
  const std::vector<PointerEvent> none;
  int frame = 0;
  for (auto _ : state) {
    // The counter is tested before it is raised, so the shot is flung on iterations 0, 120, 240
    // and so on, and the first iteration already has it in motion.
    if (frame++ % kResetEvery == 0) {
      shot->setPosition({layout.shotStart.x, layout.shotStart.y, 0});
      rb->setVelocity({kShotVelocity.x, kShotVelocity.y});
    }
    session.frame(none, kDt);
  }
  benchmark::DoNotOptimize(shot->position());
}
// The layout expression is evaluated when the benchmark function is called, ahead of its timed
// loop, so reading the level file is not part of the frame time.
BENCHMARK_CAPTURE(BM_LevelFrame, synthetic, syntheticLayout());
BENCHMARK_CAPTURE(BM_LevelFrame, BOD10, levelLayout("levels/bod10.json"));

// Keeps the two user-data values of each contact that begins. They hold body addresses, put there
// when the fixtures are made. The list grows until the loop clears it after a step.
class CollectBegins : public b2ContactListener {
 public:
  void BeginContact(b2Contact* c) override {
    events.push_back({c->GetFixtureA()->GetUserData().pointer, c->GetFixtureB()->GetUserData().pointer});
  }
  std::vector<std::pair<uintptr_t, uintptr_t>> events;
};

void BM_BareBox2DStep(benchmark::State& state, const Layout& layout) {
  if (layout.orbits.empty()) {
    state.SkipWithError("the level layout did not load");
    return;
  }
  b2World world({0, -9.81f});
  CollectBegins listener;
  world.SetContactListener(&listener);
  auto circle = [&](b2BodyType type, b2Vec2 at, float r, float restitution, bool bullet) {
    b2BodyDef bd;
    bd.type = type;
    bd.position = at;
    bd.bullet = bullet;
    // Cancels the world's gravity for the body, so the shot keeps flying straight until it hits
    // something.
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
    // Box2D copies the shape into the fixture, so the local shape may go out of scope when the
    // lambda returns.
    b->CreateFixture(&fd);
    return b;
  };
  struct Target {
    b2Body* body;
    size_t orbit;
    float slot, distance;  // degrees, from the orbit's centre
  };
  std::vector<Target> targets;
  for (size_t o = 0; o < layout.orbits.size(); ++o)
    for (const Rider& r : layout.orbits[o].riders) {
      float a = r.angle * b2_pi / 180.0f;
      b2Vec2 at{layout.centre.x + r.distance * std::cos(a), layout.centre.y + r.distance * std::sin(a)};
      targets.push_back({circle(b2_kinematicBody, at, r.radius, r.restitution, false), o, r.angle, r.distance});
    }
  for (const Fixed& h : layout.hazards) circle(b2_staticBody, h.at, h.radius, 0, false);
  for (const Wall& w : kWalls) {
    b2BodyDef bd;
    bd.position = w.at;
    b2Body* b = world.CreateBody(&bd);
    b2PolygonShape s;
    // SetAsBox takes half extents, while the wall table holds full ones.
    s.SetAsBox(w.size.x / 2, w.size.y / 2);
    b2FixtureDef fd;
    fd.shape = &s;
    // A sensor reports that a contact began but pushes nothing back, matching the isTrigger walls
    // of the runtime scene.
    fd.isSensor = true;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(b);
    b->CreateFixture(&fd);
  }
  // The one dynamic body. Box2D makes contacts just where at least one of the two bodies is
  // dynamic, so the begin events collected here all involve the shot.
  b2Body* shot = circle(b2_dynamicBody, layout.shotStart, kShotRadius, 0.8f, true);

  std::vector<float> orbitAngle(layout.orbits.size(), 0.0f);
  int frame = 0;
  b2Vec2 shotPose(0, 0);
  for (auto _ : state) {
    if (frame++ % kResetEvery == 0) {
      shot->SetTransform(layout.shotStart, shot->GetAngle());
      shot->SetLinearVelocity(kShotVelocity);
    }
    // Each target is driven by velocity to where its orbit has turned it.
    for (const Target& t : targets) {
      float a = (orbitAngle[t.orbit] + t.slot) * b2_pi / 180.0f;
      b2Vec2 goal{layout.centre.x + t.distance * std::cos(a), layout.centre.y + t.distance * std::sin(a)};
      b2Vec2 now = t.body->GetPosition();
      // Distance over step time gives the velocity that ends the step on the goal. An orbit at 30
      // degrees a second turns 0.5 degrees a step; at radius 1.8 that is about 0.0157 units, so a
      // speed of about 0.94. Setting the position directly would leave the solver without a
      // velocity for the hits.
      t.body->SetLinearVelocity((1.0f / kDt) * (goal - now));
      // The orbit angle grows without bound, so remainder brings the difference into -pi to pi and
      // the body turns the short way: a gap of 362 degrees becomes 2.
      t.body->SetAngularVelocity(std::remainder(orbitAngle[t.orbit] * b2_pi / 180.0f - t.body->GetAngle(), 2 * b2_pi) /
                                 kDt);
    }
    world.Step(kDt, 8, 3);
    shotPose = shot->GetPosition();
    benchmark::DoNotOptimize(listener.events.data());
    // Clearing keeps the vector's capacity, so later steps seldom allocate. Without it the list
    // would grow through the whole run.
    listener.events.clear();
    // Advanced after the step, so the first iteration aims at the starting positions and the
    // second at the first turn.
    for (size_t o = 0; o < layout.orbits.size(); ++o) orbitAngle[o] += layout.orbits[o].speed * kDt;
  }
  benchmark::DoNotOptimize(shotPose);
}
BENCHMARK_CAPTURE(BM_BareBox2DStep, synthetic, syntheticLayout());
BENCHMARK_CAPTURE(BM_BareBox2DStep, BOD10, levelLayout("levels/bod10.json"));

}  // namespace
}  // namespace of
