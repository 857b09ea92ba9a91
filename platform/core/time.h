#pragma once
// Frame timing: scaled and real deltas, the global time scale and the fixed physics step.
#include <cstdint>

namespace of {

struct Time {
  float timeScale = 1.0f;        // 0 freezes scaled time and physics; survives scene loads
  float delta = 0.0f;            // scaled seconds of the current frame
  float unscaledDelta = 0.0f;    // real seconds of the current frame, after clamping
  double time = 0.0;             // scaled seconds since start
  double unscaledTime = 0.0;
  uint64_t frameCount = 0;
  float fixedStep = 1.0f / 60.0f;
  int maxStepsPerFrame = 4;      // a slow frame takes at most this many physics steps
  float maxDelta = 0.1f;         // a stall of seconds becomes at most this much time
  double accumulator = 0.0;      // scaled time not yet consumed by physics steps
};

}  // namespace of
