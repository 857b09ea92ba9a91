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
inline float shortestTurn(float from, float to) { return std::remainder(to - from, 2.0f * b2_pi); }

}  // namespace of
