#pragma once
// ShotSearch: a backtracking beam search for the fastest sequence of shots that completes a
// level. A state is the shots so far and the frame at which the next may start. Expanding a
// state plays the level to that frame once, then for each wait (the orbits turn meanwhile)
// tries every sampled drag in a forked child that continues the very same world (a drag
// whose flight is foreseen for sure, clear of everything or into a hazard first, needs no
// child); the strikes found become the next states. Each depth keeps the `beam` best states, ranked by
// targets struck and then by the frame of the last strike; a depth whose states have no
// continuation sends the search back to the next-best states of the depth before.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/solver/finger_drag.h"
#include "tools/solver/level_run.h"

namespace of::solver {

struct SearchOptions {
  LevelSource source;
  Script prelude;          // events that come first and are kept (closing a panel)
  int startFrame = 2;      // the first shot's earliest press
  int jobs = 1;
  int beam = 3;            // states kept per depth
  int perState = 3;        // children kept per state (distinct strike frames)
  int waitStep = 4;        // frames between the waits tried
  int maxWait = 240;       // longest wait before a shot, in frames
  int angles = 12;         // directions round the whole circle tried per wait (bank shots, blocked lines)
  int focusAngles = 9;     // directions tried per wait round the led line to each open target
  float focusSpread = 16;  // half the width of that fan, in degrees (the lead is a guess: bodies collide, speeds vary)
  std::vector<float> lengths = {1.0f, 0.55f};  // drag lengths, as fractions of the longest in that direction
  int extraWaits = 2;      // waits tried after the first one that strikes (a slower shot may strike sooner)
  int flightFrames = 180;  // a shot that strikes nothing within this is a miss
  int settleFrames = 20;   // a strike holds if nothing fails within this
  int gapFrames = 2;       // frames between a strike and the next press
  long maxTries = 400000;  // give up after this many tries
  bool skipRing = true;    // a wait whose aimed fans strike tries no ring
  bool verbose = false;    // one line per expanded state on stderr
};

struct Shot {
  int frame = 0;  // frame of the press
  Drag drag;
};

struct SearchState {
  std::vector<Shot> shots;
  int nextFrame = 0;  // earliest press of the next shot
  int struck = 0;
  int hitFrame = 0;   // frame of the last strike
  bool complete = false;
  float clock = 0;    // level clock once complete (scaled seconds)
};

struct SearchResult {
  bool solved = false;
  SearchState best;
  int targets = 0;
  long tries = 0;
  long forked = 0;  // the tries that ran in a child; the others were foreseen
  std::string why;  // when not solved
};

// The script of the prelude and the shots.
Script scriptOf(const Script& prelude, const std::vector<Shot>& shots);

SearchResult searchShots(const SearchOptions& options);

}  // namespace of::solver
