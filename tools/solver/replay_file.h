#pragma once
// Writing a solved level as a replay file, and playing that replay back from the level's
// start in a fresh session to confirm what it does before it is trusted.
#include <string>

#include "tools/solver/finger_drag.h"
#include "tools/solver/level_run.h"

namespace of::solver {

struct ReplayCheck {
  bool complete = false;
  bool failed = false;
  bool offScreen = false;  // some event lies outside the screen
  float clock = -1;        // level clock at the end
  int star = -1;           // the level's star flag in the store; -1 when the level has none
};

// The replay document: screen pixels, the level, the frames to play and the events in order.
std::string replayJson(const std::string& level, int frames, const Script& script);
ReplayCheck checkReplay(const LevelSource& source, const Script& script, int frames);

}  // namespace of::solver
