#pragma once
// LevelWatch: what the solver reads from a running level: how many targets are struck,
// whether the level is complete or the attempt has failed, and the level clock. It finds
// the components once, after the scene is loaded, and reads their fields directly.
#include <vector>

#include "platform/core/world.h"

namespace of::solver {

struct LevelState {
  int struck = 0;
  bool complete = false;
  bool failed = false;
};

class LevelWatch {
 public:
  explicit LevelWatch(World& world);

  LevelState read() const;
  int targetCount() const { return static_cast<int>(targets_.size()); }
  // The level clock in scaled seconds (the campaign's Cronometro or the training's timer);
  // negative when the level has no clock.
  float clock() const;

 private:
  std::vector<const bool*> targets_;   // struck flags of every target
  std::vector<const bool*> complete_;  // completion flags
  std::vector<const bool*> failed_;    // hazard and wall flags
  const float* clock_ = nullptr;
};

}  // namespace of::solver
