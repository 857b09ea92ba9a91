// Instruction counts of the runtime's per-frame work against the bare work, for callgrind:
// only the measured loop is counted (CALLGRIND_START/STOP_INSTRUMENTATION), so a figure is the
// same from run to run whatever else the machine is doing. bench/instructions runs the pairs.
//
//   of_instructions level-frame --scenes DIR --level MW10 [--input FILE] [--frames N]
//   of_instructions level-bare  --scenes DIR --level MW10 [--input FILE] [--frames N]
//   of_instructions store-frame [--frames N]
//   of_instructions store-bare  [--frames N]
//
// level-frame: the game's frames of a real level (its replay flinging the shots), frame 0 not
// counted (bodies are built then). level-bare: Box2D alone stepping a copy of the same bodies
// made after frame 0, kinematic bodies driven to where the game had them each frame, a dynamic
// body set to the game's state only when the game moved it by hand (a fling), the same contact
// events collected. The game's states come from a run made first and not counted.
// store-frame / store-bare: 100 keys written and read back per frame, the store against a bare map.
//
//   of_instructions level-trace --scenes DIR --level MW10 [--input FILE] [--frames N]
// level-trace (not counted): after each frame, one hash of everything a frame leaves behind that
// play depends on, bit for bit: every object's world transform and activity, every body's pose
// and velocities, every animator's state, time, pose and parameters. Two builds that print the same lines
// play the level the same; a change meant to make a frame cheaper must not alter one of them.
#include <box2d/box2d.h>
#include <valgrind/callgrind.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "app/game_session.h"
#include "platform/core/physics/physics2d.h"
#include "platform/core/render/animator.h"
#include "platform/core/scripted_input.h"
#include "platform/core/store.h"

namespace {

constexpr float kDt = 1.0f / 60.0f;

struct Options {
  std::string mode, scenes, level = "MW10", input;
  int frames = 600;
};

int fail(const std::string& why) {
  std::fprintf(stderr, "of_instructions: %s\n", why.c_str());
  return 2;
}

struct BodyState {
  bool present = false, enabled = false;
  b2Vec2 position{}, velocity{};
  float angle = 0, spin = 0;
};

std::vector<b2Body*> bodiesOf(b2World& w) {
  std::vector<b2Body*> out;
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) out.push_back(b);
  return out;
}

// The game's level, frame 0 played (bodies built), with the replay ready for the rest.
struct LevelRun {
  of::GameSession session;
  of::ScriptedInput script;
  explicit LevelRun(const of::SessionOptions& so) : session(so) {}
  static of::SessionOptions options(const Options& o) {
    of::SessionOptions so;
    so.scenesRoot = o.scenes;
    so.echoLog = false;
    return so;
  }
  b2World& box2d() { return session.world().system<of::Physics2D>()->box2d(); }
};

int levelFrame(const Options& o, bool bare) {
  LevelRun game(LevelRun::options(o));
  if (!o.input.empty()) {
    std::string err = of::ScriptedInput::load(o.input, game.script);
    if (!err.empty()) return fail(err);
  }
  if (of::hasErrors(game.session.start(o.level))) return fail("the level " + o.level + " did not load");
  game.session.frame(game.script.at(0), kDt);
  if (!bare) {
    CALLGRIND_START_INSTRUMENTATION;
    for (int f = 1; f < o.frames; ++f) game.session.frame(game.script.at(f), kDt);
    CALLGRIND_STOP_INSTRUMENTATION;
    std::printf("level-frame %s: %d frames\n", o.level.c_str(), o.frames - 1);
    return 0;
  }

  // The bare copy of every body as frame 0 left it.
  b2World& from = game.box2d();
  b2World world(from.GetGravity());
  std::vector<b2Body*> theirs = bodiesOf(from), ours;
  std::unordered_map<b2Body*, size_t> index;
  for (b2Body* b : theirs) {
    b2BodyDef bd;
    bd.type = b->GetType();
    bd.position = b->GetPosition();
    bd.angle = b->GetAngle();
    bd.linearVelocity = b->GetLinearVelocity();
    bd.angularVelocity = b->GetAngularVelocity();
    bd.linearDamping = b->GetLinearDamping();
    bd.angularDamping = b->GetAngularDamping();
    bd.gravityScale = b->GetGravityScale();
    bd.bullet = b->IsBullet();
    bd.fixedRotation = b->IsFixedRotation();
    bd.enabled = b->IsEnabled();
    bd.awake = b->IsAwake();
    bd.allowSleep = b->IsSleepingAllowed();
    b2Body* copy = world.CreateBody(&bd);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      fd.userData.pointer = reinterpret_cast<uintptr_t>(copy);
      copy->CreateFixture(&fd);
    }
    b2MassData mass;
    b->GetMassData(&mass);
    copy->SetMassData(&mass);
    index[b] = ours.size();
    ours.push_back(copy);
  }
  // The game's body states after each frame (not counted).
  std::vector<std::vector<BodyState>> trace(static_cast<size_t>(o.frames));
  for (int f = 1; f < o.frames; ++f) {
    game.session.frame(game.script.at(f), kDt);
    auto& states = trace[static_cast<size_t>(f)];
    states.resize(ours.size());
    for (b2Body* b : bodiesOf(game.box2d())) {
      auto it = index.find(b);
      if (it == index.end()) continue;
      BodyState& s = states[it->second];
      s = {true, b->IsEnabled(), b->GetPosition(), b->GetLinearVelocity(), b->GetAngle(), b->GetAngularVelocity()};
    }
  }

  struct CollectBegins : b2ContactListener {
    void BeginContact(b2Contact* c) override {
      events.push_back({c->GetFixtureA()->GetUserData().pointer, c->GetFixtureB()->GetUserData().pointer});
    }
    std::vector<std::pair<uintptr_t, uintptr_t>> events;
  } listener;
  world.SetContactListener(&listener);
  size_t handMoves = 0, events = 0;
  CALLGRIND_START_INSTRUMENTATION;
  for (int f = 1; f < o.frames; ++f) {
    const auto& states = trace[static_cast<size_t>(f)];
    for (size_t i = 0; i < ours.size(); ++i) {
      const BodyState& s = states[i];
      b2Body* b = ours[i];
      if (!s.present) continue;
      if (b->IsEnabled() != s.enabled) b->SetEnabled(s.enabled);
      if (b->GetType() == b2_kinematicBody) {  // driven by velocity to where the game has it
        b->SetLinearVelocity((1.0f / kDt) * (s.position - b->GetPosition()));
        b->SetAngularVelocity((s.angle - b->GetAngle()) / kDt);
      }
    }
    world.Step(kDt, of::Physics2D::velocityIterations, of::Physics2D::positionIterations);
    events += listener.events.size();
    listener.events.clear();
    for (size_t i = 0; i < ours.size(); ++i) {
      const BodyState& s = states[i];
      b2Body* b = ours[i];
      if (!s.present || b->GetType() != b2_dynamicBody) continue;
      if ((b->GetPosition() - s.position).LengthSquared() > 1e-6f) {  // the game flung or placed it
        b->SetTransform(s.position, s.angle);
        b->SetLinearVelocity(s.velocity);
        b->SetAngularVelocity(s.spin);
        ++handMoves;
      }
    }
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("level-bare %s: %d frames, %zu bodies, %zu contact events, %zu hand moves\n", o.level.c_str(),
              o.frames - 1, ours.size(), events, handMoves);
  return 0;
}

void mix(uint64_t& h, const void* p, size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
}

uint64_t frameHash(of::World& w) {
  uint64_t h = 1469598103934665603ull;
  for (of::SceneObject* o : w.sceneOrder()) {
    const of::SceneObject::WorldTransform& t = o->worldTransform();
    mix(h, &t, sizeof t);
    bool active = o->activeInHierarchy();
    mix(h, &active, sizeof active);
    if (auto* an = o->getComponent<of::Animator>()) {
      mix(h, an->state.data(), an->state.size());
      mix(h, &an->stateTime, sizeof an->stateTime);
      mix(h, &an->pose, sizeof an->pose);
      for (const auto& [name, value] : an->parameters) {
        mix(h, name.data(), name.size());
        mix(h, &value, sizeof value);
      }
    }
  }
  // Read from Box2D's own list: asking a body component would apply queued changes early.
  if (auto* physics = w.system<of::Physics2D>())
    for (const b2Body* b = physics->box2d().GetBodyList(); b; b = b->GetNext()) {
      b2Vec2 at = b->GetPosition(), v = b->GetLinearVelocity();
      float a = b->GetAngle(), spin = b->GetAngularVelocity();
      bool enabled = b->IsEnabled(), awake = b->IsAwake();
      for (const auto& [p, n] : {std::pair<const void*, size_t>{&at, sizeof at}, {&v, sizeof v}, {&a, sizeof a},
                                 {&spin, sizeof spin}, {&enabled, sizeof enabled}, {&awake, sizeof awake}})
        mix(h, p, n);
    }
  return h;
}

int levelTrace(const Options& o) {
  LevelRun game(LevelRun::options(o));
  if (!o.input.empty()) {
    std::string err = of::ScriptedInput::load(o.input, game.script);
    if (!err.empty()) return fail(err);
  }
  if (of::hasErrors(game.session.start(o.level))) return fail("the level " + o.level + " did not load");
  for (int f = 0; f < o.frames; ++f) {
    game.session.frame(game.script.at(f), kDt);
    std::printf("%d %016llx %s\n", f, static_cast<unsigned long long>(frameHash(game.session.world())),
                game.session.world().activeSceneName().c_str());
  }
  return 0;
}

std::vector<std::string> keys(int n) {
  std::vector<std::string> k;
  for (int i = 0; i < n; ++i) k.push_back("Key" + std::to_string(i));
  return k;
}

int storeFrame(const Options& o, bool bare) {
  auto k = keys(100);
  int64_t sum = 0;
  of::Store store;
  std::unordered_map<std::string, int32_t> map;
  CALLGRIND_START_INSTRUMENTATION;
  for (int32_t frame = 1; frame <= o.frames; ++frame) {
    if (bare) {
      for (int i = 0; i < 100; ++i) map[k[static_cast<size_t>(i)]] = (frame >> 4) + i;
      for (int i = 0; i < 100; ++i) {
        auto it = map.find(k[static_cast<size_t>(i)]);
        sum += it == map.end() ? 0 : it->second;
      }
    } else {
      for (int i = 0; i < 100; ++i) store.set(k[static_cast<size_t>(i)], (frame >> 4) + i);
      for (int i = 0; i < 100; ++i) sum += store.get(k[static_cast<size_t>(i)], 0);
    }
  }
  CALLGRIND_STOP_INSTRUMENTATION;
  std::printf("%s: %d frames (sum %lld)\n", bare ? "store-bare" : "store-frame", o.frames, static_cast<long long>(sum));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (argc < 2) return fail("usage: of_instructions level-frame|level-bare|store-frame|store-bare [options]");
  o.mode = argv[1];
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string a = argv[i], v = argv[i + 1];
    if (a == "--scenes") o.scenes = v;
    else if (a == "--level") o.level = v;
    else if (a == "--input") o.input = v;
    else if (a == "--frames") o.frames = std::max(2, std::atoi(v.c_str()));
    else return fail("unknown option " + a);
  }
  if (o.mode == "level-trace") {
    if (o.scenes.empty()) return fail("--scenes is required");
    return levelTrace(o);
  }
  if (o.mode == "level-frame" || o.mode == "level-bare") {
    if (o.scenes.empty()) return fail("--scenes is required");
    return levelFrame(o, o.mode == "level-bare");
  }
  if (o.mode == "store-frame" || o.mode == "store-bare") return storeFrame(o, o.mode == "store-bare");
  return fail("unknown measurement " + o.mode);
}
