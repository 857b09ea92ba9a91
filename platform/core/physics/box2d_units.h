#pragma once
// Conversions between the runtime's values and Box2D's: both use metres; our angles are
// degrees, Box2D's radians.
#include <box2d/b2_math.h>

#include <cmath>
#include <cstdint>

#include "platform/core/math.h"

namespace of {

constexpr float kDegPerRad = 57.29577951308232f;
constexpr float kRadPerDeg = 0.017453292519943295f;

inline b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// std::remainder(d, 2 pi) in float, to the bit, without the library call for |d| < 2^20.
// The remainder is exact (it is always representable in float), and so is every step here in
// double: d and k * 2pi lie on a grid of 2^-22 and stay far below 2^31 of its steps, so the
// differences carry no rounding. The quotient only picks a first guess for k; the exact
// difference then settles it, a tie going to the even k as the library does.
inline float remainderOfTurn(float d) {
  constexpr float fullTurn = 2.0f * b2_pi;
  if (!(std::fabs(d) < 1048576.0f)) return std::remainder(d, fullTurn);  // huge, infinite or NaN
  const double x = d, y = fullTurn, half = 0.5 * y;
  int64_t k = static_cast<int64_t>(x / y + (x < 0 ? -0.5 : 0.5));
  double r = x - static_cast<double>(k) * y;
  if (r > half) {
    r -= y;
    ++k;
  } else if (r < -half) {
    r += y;
    --k;
  }
  if ((r == half || r == -half) && (k & 1) != 0) r = -r;  // a tie: the even neighbour is on the other side
  if (r == 0) return std::copysign(0.0f, d);  // a zero remainder keeps d's sign
  return static_cast<float>(r);
}

// The shortest turn from one angle to another, in radians within [-pi, pi].
inline float shortestTurn(float from, float to) {
  // Within half a turn the remainder is the difference itself, exactly. A body turning with
  // its orbit gathers whole turns in its angle (Box2D never wraps it), so the larger ones are
  // common: they take the remainder above rather than the library's.
  constexpr float full = 2.0f * b2_pi;
  float d = to - from;
  if (std::fabs(d) <= 0.5f * full) return d;
  return remainderOfTurn(d);
}

}  // namespace of
