#pragma once
// Conversions between the runtime's values and Box2D's: both use metres; our angles are
// degrees, Box2D's radians.
#include <box2d/b2_math.h>

#include <cmath>

#include "platform/core/math.h"

namespace of {

constexpr float kDegPerRad = 57.29577951308232f;
constexpr float kRadPerDeg = 0.017453292519943295f;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// The shortest turn from one angle to another, in radians within [-pi, pi].
inline float shortestTurn(float from, float to) {
  // Within half a turn the remainder is the difference itself, exactly; only larger ones need
  // the library call (a kinematic body turning with its orbit is nearly always within).
  constexpr float full = 2.0f * b2_pi;
  float d = to - from;
  if (std::fabs(d) <= 0.5f * full) return d;
  return std::remainder(d, full);
}

}  // namespace of
