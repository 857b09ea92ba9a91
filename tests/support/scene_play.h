#pragma once
// Playing the shipped scenes as a player would: taps on screen pixels, waiting for a state,
// and a level's replay played from the level's first frame (optionally after a wait).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/scripted_input.h"
#include "tests/support/test_world.h"

namespace of::test {

inline void tap(TestWorld& w, Vec2 px) {
  w.pressScreen(px);
  w.step();
  w.releaseScreen(px);
  w.step();
}

// Steps until done() holds; false when it never did within limit frames.
inline bool stepUntil(TestWorld& w, const std::function<bool()>& done, int limit = 600) {
  for (int i = 0; i < limit && !done(); ++i) w.step();
  return done();
}

struct LevelReplay {
  ScriptedInput script;
  int frames = 0;
};

inline LevelReplay loadLevelReplay(const std::string& level) {
  LevelReplay r;
  std::string path = (TestWorld::gameScenesRoot() / "replays" / (level + ".json")).string();
  EXPECT_EQ(ScriptedInput::load(path, r.script), "");
  std::ifstream in(path);
  r.frames = nlohmann::json::parse(in, nullptr, true, true).value("frames", 0);
  return r;
}

// Plays the replay on the level just loaded, its events `delay` frames late.
inline void playReplay(TestWorld& w, const LevelReplay& r, int delay = 0) {
  static const std::vector<PointerEvent> none;
  for (int f = 0; f < r.frames + delay; ++f)
    w.session().frame(f < delay ? none : r.script.at(f - delay), 1.0f / 60.0f);
}

}  // namespace of::test

namespace of::test {

// Taps the middle of a UI element (its canvas position, which is its pivot, centred by default).
inline void tapObject(TestWorld& w, const std::string& path) {
  Vec3 p = w.obj(path).position();
  tap(w, {p.x, p.y});
}

}  // namespace of::test
