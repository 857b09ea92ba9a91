// of_endless_play: plays the endless scene like a careful player and writes the run as a
// replay (scripted input). For each shot it waits until the current slot's shoot planet is at
// the launch point, then tries release moments one after another: the shot is aimed where the
// turning target will be when the planet gets there, a moment whose straight path would pass
// a shown hazard or another shown planet is skipped, and the first moment whose shot strikes
// in a real run of the scene (replayed from its start, with the same seed) is kept.
//
//   of_endless_play --scenes scenes --seed 5 --systems 3 --out scenes/replays/Endless.json
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "app/game_session.h"
#include "campaign/dgrag_shoot.h"
#include "endless/bad_collider_endless_mode.h"
#include "endless/endless_mode_system.h"
#include "endless/game_over_call.h"
#include "endless/orbits_endless.h"
#include "platform/core/physics/colliders.h"
#include "platform/core/physics/rigidbody2d.h"
#include "progress/progress_records.h"

namespace {
using namespace of;

constexpr float kDt = 1.0f / 60.0f;
constexpr float kDegrees = 3.14159265358979f / 180.0f;

Vec2 xy(Vec3 v) { return {v.x, v.y}; }
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vec2 turnedAbout(Vec2 p, Vec2 centre, float degrees) {
  const float c = std::cos(degrees * kDegrees), s = std::sin(degrees * kDegrees);
  const Vec2 r = p - centre;
  return centre + Vec2{r.x * c - r.y * s, r.x * s + r.y * c};
}
template <class T>
T* findComponent(World& w) {
  for (SceneObject* o : w.sceneOrder())
    if (T* c = o->getComponent<T>()) return c;
  return nullptr;
}

// What the run looks like after a frame.
struct RunState {
  int score = -1;
  int planetId = 0;
  bool over = false;
};

RunState stateOf(World& w) {
  RunState s;
  if (auto* sys = findComponent<EndlessModeSystem>(w)) {
    s.score = sys->Score;
    s.planetId = sys->Planet_ID;
  }
  for (SceneObject* o : w.sceneOrder()) {
    if (auto* g = o->getComponent<GameOverCall>(); g && g->Activated) s.over = true;
    if (auto* h = o->getComponent<BadColliderEndlessMode>(); h && h->_colidido) s.over = true;
  }
  return s;
}

// A round body that a shot must keep clear of, and how it moves: about `centre` at `speed`
// degrees per second (0 for a hazard).
struct Obstacle {
  Vec2 at, centre;
  float radius = 0, speed = 0;
};

// The shot about to be played: where it starts, how hard the launcher can push it, the
// target and what stands in the way, as seen at the end of one frame.
struct ShotSetup {
  Vec2 from, target, sun;
  float orbitSpeed = 0, ballPower = 0, mass = 1, shotRadius = 0, targetRadius = 0;
  Vec2 dragMin, dragMax;
  std::vector<Obstacle> obstacles;
};

float circleRadius(SceneObject& o) {
  auto* c = o.getComponent<CircleCollider2D>();
  return c ? c->radius : 0.0f;
}

// The current slot's shoot planet, when it waits at the launch point to be flung.
std::optional<ShotSetup> readyShot(World& w) {
  auto* sys = findComponent<EndlessModeSystem>(w);
  if (!sys || sys->Planet_ID >= EndlessModeSystem::kSystemDone) return std::nullopt;
  std::vector<OrbitsEndless*> slots;
  for (SceneObject* o : w.sceneOrder())
    if (auto* s = o->getComponent<OrbitsEndless>()) slots.push_back(s);
  for (OrbitsEndless* slot : slots) {
    if (slot->PlanetID != sys->Planet_ID || !slot->PlanetActive) continue;
    SceneObject* shot = slot->ShootPlanet.get();
    SceneObject* target = slot->ActualPlanet.get();
    if (!shot || !target || !shot->activeInHierarchy() || !target->activeInHierarchy()) return std::nullopt;
    auto* launcher = shot->getComponent<DgragShoot>();
    auto* body = shot->getComponent<Rigidbody2D>();
    if (!launcher || !body || length(body->velocity()) > 1e-4f) return std::nullopt;
    ShotSetup s;
    s.from = xy(shot->position());
    s.target = xy(target->position());
    s.sun = xy(slot->gameObject().position());
    s.orbitSpeed = slot->moveSpeed;
    s.ballPower = launcher->BallPower;
    s.dragMin = launcher->minimumpower;
    s.dragMax = launcher->Maximumpower;
    s.mass = body->mass();
    s.shotRadius = circleRadius(*shot);
    s.targetRadius = circleRadius(*target);
    for (OrbitsEndless* other : slots) {
      SceneObject* t = other->ActualPlanet.get();
      if (other == slot || !t || !t->activeInHierarchy()) continue;
      s.obstacles.push_back({xy(t->position()), xy(other->gameObject().position()), circleRadius(*t), other->moveSpeed});
    }
    for (SceneObject* o : w.sceneOrder())
      if (o->activeInHierarchy() && o->getComponent<BadColliderEndlessMode>() && circleRadius(*o) > 0)
        s.obstacles.push_back({xy(o->position()), xy(o->position()), circleRadius(*o), 0});
    return s;
  }
  return std::nullopt;
}

using Script = std::map<int, std::vector<PointerEvent>>;

// Whole pixels, as the replay file stores them: the runs here must see exactly what the file replays.
Vec2 pixel(Vec2 world) {
  const Vec2 p = ScriptedInput::worldToScreen(world);
  return {std::round(p.x), std::round(p.y)};
}
Vec2 toWorld(Vec2 px) { return {(px.x - 540.0f) / 120.0f, (960.0f - px.y) / 120.0f}; }

// One planned shot: press, drag over two frames, release.
struct Fling {
  int pressAt = 0;
  Vec2 press, release;  // pixels
  int releaseAt() const { return pressAt + 3; }
  Vec2 drag() const { return toWorld(press) - toWorld(release); }  // press minus release, world units
  void addTo(Script& s) const {
    s[pressAt].push_back({PointerEvent::Kind::Press, press});
    const Vec2 half{std::round((press.x + release.x) / 2), std::round((press.y + release.y) / 2)};
    s[pressAt + 1].push_back({PointerEvent::Kind::Move, half});
    s[pressAt + 2].push_back({PointerEvent::Kind::Move, release});
    s[releaseAt()].push_back({PointerEvent::Kind::Release, release});
  }
};

// Where to press: above the launch point, so a full drag back stays on the screen.
constexpr Vec2 kPressOffset{0, 2.2f};

// Aims a fling pressed at frame `pressAt` (the setup was read at frame `readAt`) with the
// strongest drag the launcher allows, leading the target by `extraFrames` beyond its flight.
// Returns the fling and the planet's straight path to its meeting point.
Fling aim(const ShotSetup& s, int readAt, int pressAt, float extraFrames, Vec2& meetOut, float& flightOut) {
  Fling f;
  f.pressAt = pressAt;
  f.press = pixel(s.from + kPressOffset);
  const float turnedBeforeRelease = s.orbitSpeed * kDt * static_cast<float>(f.releaseAt() - readAt);
  const Vec2 atRelease = turnedAbout(s.target, s.sun, turnedBeforeRelease);
  const float limit = std::fmin(std::fmin(-s.dragMin.x, s.dragMax.x), std::fmin(-s.dragMin.y, s.dragMax.y)) - 0.01f;
  auto dragTowards = [&](Vec2 to) {
    const Vec2 dir = to - s.from;
    return dir * (limit / std::fmax(std::fabs(dir.x), std::fabs(dir.y)));
  };
  Vec2 meet = atRelease;
  float flight = 0;
  for (int i = 0; i < 8; ++i) {
    const float speed = length(dragTowards(meet)) * s.ballPower / s.mass;
    flight = length(meet - s.from) / speed + extraFrames * kDt;
    meet = turnedAbout(atRelease, s.sun, s.orbitSpeed * flight);
  }
  f.release = pixel(toWorld(f.press) - dragTowards(meet));
  meetOut = meet;
  flightOut = flight;
  return f;
}

// True when the straight flight to the meeting point keeps clear of every shown obstacle,
// following the turning planets as the shot flies.
bool pathClear(const ShotSetup& s, int readAt, const Fling& f, Vec2 meet, float flight) {
  const float margin = 0.12f;
  const float before = kDt * static_cast<float>(f.releaseAt() - readAt);
  for (int k = 0; k <= 24; ++k) {
    const float t = flight * static_cast<float>(k) / 24.0f;
    const Vec2 p = s.from + (meet - s.from) * (static_cast<float>(k) / 24.0f);
    for (const Obstacle& o : s.obstacles) {
      const Vec2 at = turnedAbout(o.at, o.centre, o.speed * (before + t));
      if (length(p - at) < o.radius + s.shotRadius + margin) return false;
    }
  }
  return true;
}

struct Player {
  std::string scenes;
  uint64_t seed = 1;
  int runs = 0;

  // Plays the scene from its start with the script to frame `until`, calling look(world, frame)
  // after each frame; stops early when look returns false. A fresh store and fresh records,
  // as a first run of the game has.
  template <class F>
  void play(const Script& script, int until, F look) {
    ++runs;
    EndlessModeSystem::HighScore = 0;
    zeroProgressRecords();
    SessionOptions so;
    so.scenesRoot = scenes;
    so.echoLog = false;
    so.seed = seed;
    GameSession session(so);
    if (hasErrors(session.start("Endless"))) {
      std::fprintf(stderr, "of_endless_play: the Endless scene does not load from %s\n", scenes.c_str());
      std::exit(1);
    }
    static const std::vector<PointerEvent> none;
    for (int f = 0; f < until; ++f) {
      auto it = script.find(f);
      session.frame(it == script.end() ? none : it->second, kDt);
      if (!look(session.world(), f)) return;
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  Player p;
  std::string out;
  int systems = 3, minWait = 20, maxWait = 1500;
  CLI::App app{"of_endless_play: plays endless mode with a fixed seed and writes the run as a replay"};
  app.add_option("--scenes", p.scenes, "scenes folder")->required();
  app.add_option("--out", out, "replay file to write")->required();
  app.add_option("--seed", p.seed, "random seed, as orbitfling --seed");
  app.add_option("--systems", systems, "systems to clear");
  app.add_option("--min-wait", minWait, "frames a player takes to aim once a planet is ready");
  app.add_option("--max-wait", maxWait, "longest wait for a clear shot, in frames");
  CLI11_PARSE(app, argc, argv);

  Script script;
  int frame = 0, shots = 0;
  const float leads[] = {0, 2, -2, 4, -4};
  for (;;) {
    // The first frame, from `frame` on, at which a shot waits at the launch point.
    std::optional<ShotSetup> setup;
    RunState state;
    int readyAt = -1;
    p.play(script, frame + 600, [&](World& w, int f) {
      if (f < frame) return true;
      state = stateOf(w);
      if (state.over || state.score >= systems) return false;
      setup = readyShot(w);
      if (setup) readyAt = f;
      return !setup;
    });
    if (state.over) {
      std::fprintf(stderr, "of_endless_play: the run ended before frame %d\n", frame);
      return 1;
    }
    if (state.score >= systems) {
      frame = std::max(frame, 0);
      break;
    }
    if (!setup) {
      std::fprintf(stderr, "of_endless_play: no shot came to the launch point after frame %d\n", frame);
      return 1;
    }
    bool struck = false;
    int struckAt = -1, tried = 0;
    for (int wait = minWait; wait <= maxWait && !struck; wait += 2) {
      for (float lead : leads) {
        Vec2 meet;
        float flight = 0;
        const Fling f = aim(*setup, readyAt, readyAt + 1 + wait, lead, meet, flight);
        if (!pathClear(*setup, readyAt, f, meet, flight)) continue;
        ++tried;
        Script trial = script;
        f.addTo(trial);
        p.play(trial, f.releaseAt() + 180, [&](World& w, int at) {
          if (at < f.releaseAt()) return true;
          const RunState now = stateOf(w);
          if (now.over) return false;
          if (now.planetId != state.planetId || now.score != state.score) {
            struck = true;
            struckAt = at;
            return false;
          }
          return true;
        });
        if (struck) {
          script = trial;
          break;
        }
      }
    }
    if (!struck) {
      std::fprintf(stderr, "of_endless_play: no shot found for slot %d of system %d (%d tried)\n", state.planetId,
                   state.score + 1, tried);
      return 1;
    }
    ++shots;
    std::printf("system %d, slot %d: shot %d strikes at frame %d (%d tried)\n", state.score + 1, state.planetId, shots,
                struckAt, tried);
    frame = struckAt + 1;
  }

  // Play on a little past the generation that counts the last cleared system.
  int lastEvent = script.empty() ? 0 : script.rbegin()->first;
  int reached = -1;
  p.play(script, lastEvent + 2000, [&](World& w, int f) {
    if (f > lastEvent && stateOf(w).score >= systems) {
      reached = f;
      return false;
    }
    return true;
  });
  if (reached < 0) {
    std::fprintf(stderr, "of_endless_play: the score never reached %d\n", systems);
    return 1;
  }
  const int frames = reached + 90;
  // One event a line, so a replay reads (and diffs) shot by shot.
  std::ofstream file(out);
  file << "{\"format\": 1, \"space\": \"screen\", \"level\": \"Endless\", \"seed\": " << p.seed
       << ", \"frames\": " << frames << ",\n \"events\": [";
  const char* sep = "\n  ";
  for (auto& [f, evs] : script)
    for (auto& e : evs) {
      const char* k = e.kind == PointerEvent::Kind::Press ? "press" : e.kind == PointerEvent::Kind::Move ? "move" : "release";
      file << sep << nlohmann::json{{"frame", f}, {k, {static_cast<int>(e.position.x), static_cast<int>(e.position.y)}}}.dump();
      sep = ",\n  ";
    }
  file << "\n ]}\n";
  std::printf("Endless: %d shots, score %d at frame %d; wrote %s (%d frames, %d runs)\n", shots, systems, reached,
              out.c_str(), frames, p.runs);
  return 0;
}
