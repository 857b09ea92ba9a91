#pragma once
// LevelRun: one play of a level from its start in this process: a fresh session (empty
// store, progress records zeroed, the given seed), the scripted input so far, and the
// watch over its targets. The solver advances it frame by frame and forks tries from it.
#include <memory>
#include <string>

#include "app/game_session.h"
#include "tools/solver/finger_drag.h"
#include "tools/solver/level_watch.h"

namespace of::solver {

struct LevelSource {
  std::string scenes;
  std::string level;
  uint64_t seed = 1;
};

class LevelRun {
 public:
  LevelRun(const LevelSource& source, Script script);

  // Plays frames until `frame` frames have run (the next frame to run is `frame`).
  void advanceTo(int frame);
  // Plays the next frame.
  void step();
  int frame() const { return frame_; }
  LevelState state() const { return watch_->read(); }
  float clock() const { return watch_->clock(); }
  int targetCount() const { return watch_->targetCount(); }
  std::vector<float> bearings() const { return watch_->bearings(); }
  std::vector<float> leadBearings(float speed, int delay) const { return watch_->leadBearings(speed, delay); }
  // World units per frame the planet flies at after a drag of `drag` world units (before BallPower).
  float speedFor(float drag) const { return drag * speedPerDrag_ * session_->world().time().timeScale; }
  bool flyingClear() const { return watch_->flyingClear(); }
  Flight flightAhead() const { return watch_->flightAhead(); }
  // What the drag, pressed at the next frame to run, surely meets (see LevelWatch::launchAhead).
  Flight foreseeDrag(Drag d) const;
  Script& script() { return script_; }
  GameSession& session() { return *session_; }
  // The launcher's per-axis drag limits (world units), from the first launcher in the level.
  Vec2 dragMin() const { return dragMin_; }
  Vec2 dragMax() const { return dragMax_; }

 private:
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<LevelWatch> watch_;
  Script script_;
  int frame_ = 0;
  Vec2 dragMin_{-4, -4}, dragMax_{4, 4};
  float speedPerDrag_ = 0;  // BallPower / mass / 60; 0 when unknown
};

}  // namespace of::solver
