// of_solve: finds a sequence of drags that completes a campaign level with real physics and
// writes it as a replay (scripted input). For each shot it tries waiting times (the orbits
// turn), directions and drag lengths in that order, replaying the whole level from its start
// for every try, and keeps the first wait that has a strike, choosing the quickest strike.
//
//   of_solve --scenes scenes --level MW3 --out scenes/replays/MW3.json
//   of_solve --scenes scenes --level Tutorial --prelude close_video.json --out scenes/replays/Tutorial.json
#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "app/game_session.h"

namespace {
using namespace of;

struct Watch {
  int struck = 0;
  bool failed = false;
  bool complete = false;
};

bool flag(const Registry& reg, const Component& c, const char* name) {
  auto v = reg.field(c, name);
  return v && v->is_boolean() && v->get<bool>();
}

// Targets count when struck: the campaign's chain and the training level's three targets.
bool isTarget(const std::string& t) {
  return t == "NormalPlanet" || t == "LastPlanet" || t == "gameSystem1" || t == "gameSystem2" || t == "gameSystem3";
}

Watch watch(World& w) {
  Watch out;
  const Registry& reg = w.registry();
  for (SceneObject* o : w.sceneOrder())
    for (auto& c : o->components()) {
      std::string t = c->typeName();
      if (isTarget(t) && flag(reg, *c, "_colidido")) ++out.struck;
      if ((t == "LastPlanet" && flag(reg, *c, "LevelComplete")) || (t == "levelComplete" && flag(reg, *c, "EndGame")))
        out.complete = true;
      if ((t == "BadCollider1Script" && flag(reg, *c, "_colidido")) || (t == "parede" && flag(reg, *c, "_parede")))
        out.failed = true;
    }
  return out;
}

// Where the planet of an active launcher waits: the natural place to press. A launcher may
// watch from another object (the tutorial's), so the planet itself must be in play.
Vec2 launchPoint(World& w) {
  for (SceneObject* o : w.sceneOrder()) {
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      std::string t = c->typeName();
      if (t != "DgragShoot" && t != "dgragshoottutorial") continue;
      auto rb = w.registry().field(*c, "rb");
      if (!rb || !rb->is_string()) continue;
      SceneObject* p = w.findPath(rb->get<std::string>());  // references read back as absolute paths
      if (p && p->activeInHierarchy()) return {p->position().x, p->position().y};
    }
  }
  return {0, -5};
}

using Script = std::map<int, std::vector<PointerEvent>>;

struct Runner {
  std::string scenes, level;
  uint64_t seed = 1;

  // Plays the level with the script to frame `until`, calling look(world, frame) after each
  // frame; stops early when look returns false. Returns the frame it stopped at.
  template <class F>
  int play(const Script& script, int until, F look) {
    SessionOptions so;
    so.scenesRoot = scenes;
    so.echoLog = false;
    so.seed = seed;
    GameSession s(so);
    if (hasErrors(s.start(level))) {
      std::fprintf(stderr, "of_solve: %s does not load\n", level.c_str());
      std::exit(1);
    }
    static const std::vector<PointerEvent> none;
    for (int f = 0; f < until; ++f) {
      auto it = script.find(f);
      s.frame(it == script.end() ? none : it->second, 1.0f / 60.0f);
      if (!look(s.world(), f)) return f;
    }
    return until;
  }
};

// Whole pixels, as the replay file stores them: the simulation must see exactly what the file replays.
Vec2 pixel(Vec2 world) {
  Vec2 p = ScriptedInput::worldToScreen(world);
  return {std::round(p.x), std::round(p.y)};
}

void addShot(Script& s, int frame, Vec2 from, Vec2 dir, float len) {
  Vec2 to = from - dir * len;
  s[frame].push_back({PointerEvent::Kind::Press, pixel(from)});
  for (int i = 1; i <= 4; ++i) s[frame + i].push_back({PointerEvent::Kind::Move, pixel(from - dir * (len * i / 4.0f))});
  s[frame + 6].push_back({PointerEvent::Kind::Release, pixel(to)});
}

}  // namespace

int main(int argc, char** argv) {
  Runner r;
  std::string out;
  int maxShots = 12, maxWait = 150, waitStep = 10, angles = 72;
  std::vector<float> lengths = {1.5f, 3.0f, 4.5f};
  CLI::App app{"of_solve: finds drags that complete a level and writes them as a replay"};
  app.add_option("--scenes", r.scenes, "scenes folder")->required();
  app.add_option("--level", r.level, "scene name")->required();
  app.add_option("--out", out, "replay file to write")->required();
  app.add_option("--seed", r.seed, "random seed");
  app.add_option("--angles", angles, "directions tried per wait");
  app.add_option("--max-wait", maxWait, "longest wait before a shot, in frames");
  app.add_option("--lengths", lengths, "drag lengths tried (world units)");
  std::string prelude;
  app.add_option("--prelude", prelude,
                 "replay whose events come first and are kept (closing a panel before the first shot)");
  CLI11_PARSE(app, argc, argv);

  Script script;
  int frame = 30;  // let the level settle and the first orbit turn a little
  if (!prelude.empty()) {
    ScriptedInput first;
    if (std::string err = ScriptedInput::load(prelude, first); !err.empty()) {
      std::fprintf(stderr, "of_solve: %s\n", err.c_str());
      return 1;
    }
    for (int f = 0; f <= first.lastFrame(); ++f)
      for (const PointerEvent& e : first.at(f)) script[f].push_back(e);
    frame = std::max(frame, first.lastFrame() + 20);  // the shots wait until what it opened has settled
  }
  for (int shot = 0; shot < maxShots; ++shot) {
    // Where the planet waits, and how many targets are struck, at the start of this shot.
    Vec2 from{};
    int struckBefore = 0;
    r.play(script, frame + 1, [&](World& w, int f) {
      if (f == frame) {
        from = launchPoint(w);
        struckBefore = watch(w).struck;
      }
      return true;
    });
    bool found = false, finishing = false;
    int bestHit = 1 << 30;
    Script best;
    for (int wait = 0; wait <= maxWait && !found; wait += waitStep) {
      for (int a = 0; a < angles; ++a) {
        float ang = static_cast<float>(a) * 6.2831853f / static_cast<float>(angles);
        Vec2 dir{std::cos(ang), std::sin(ang)};
        for (float len : lengths) {
          Script trial = script;
          int at = frame + wait;
          addShot(trial, at, from, dir, len);
          int hitFrame = -1;
          bool complete = false;
          r.play(trial, at + 6 + 240, [&](World& w, int f) {
            if (f < at) return true;
            Watch now = watch(w);
            if (now.failed) return false;
            if (now.struck > struckBefore) {
              hitFrame = f;
              complete = now.complete;
              return false;
            }
            return true;
          });
          if (hitFrame >= 0 && hitFrame < bestHit) {
            // The hit must hold: no game over in the moments after it.
            bool clean = true;
            r.play(trial, hitFrame + 40, [&](World& w, int f) {
              if (f > hitFrame && watch(w).failed) clean = false;
              return clean;
            });
            if (!clean) continue;
            bestHit = hitFrame;
            best = trial;
            found = true;
            if (complete) finishing = true;
          }
        }
      }
    }
    if (!found) {
      std::fprintf(stderr, "of_solve: %s: no shot found for shot %d\n", r.level.c_str(), shot + 1);
      return 1;
    }
    script = best;
    frame = bestHit + 20;
    std::printf("%s: shot %d strikes at frame %d%s\n", r.level.c_str(), shot + 1, bestHit,
                finishing ? " and completes the level" : "");
    bool done = false;
    r.play(script, frame, [&](World& w, int) {
      done = watch(w).complete;
      return !done;
    });
    if (done) break;
  }
  nlohmann::json events = nlohmann::json::array();
  for (auto& [f, evs] : script)
    for (auto& e : evs) {
      const char* k = e.kind == PointerEvent::Kind::Press ? "press" : e.kind == PointerEvent::Kind::Move ? "move" : "release";
      events.push_back({{"frame", f}, {k, {static_cast<int>(e.position.x), static_cast<int>(e.position.y)}}});
    }
  nlohmann::json doc = {{"format", 1}, {"space", "screen"}, {"level", r.level}, {"frames", frame + 120}, {"events", events}};
  std::ofstream(out) << doc.dump(1) << "\n";
  std::printf("%s: wrote %s (%d frames)\n", r.level.c_str(), out.c_str(), frame + 120);
  return 0;
}
