/*
 * Turns quaternions back into angles in degrees.
 */
#include "platform/core/math.h"

namespace of {

Vec3 Quat::toEuler() const {
  // Inverse of euler(): q = Ry * Rx * Rz.
  const float rad = 180.0f / 3.14159265358979f;
  float sx = 2 * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin gives NaN.
  if (sx > 1) sx = 1;
  if (sx < -1) sx = -1;
  float ex = std::asin(sx);
  float ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y));
  float ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z));
  return {ex * rad, ey * rad, ez * rad};
}

float Quat::angleZ() const {
  // A quarter turn takes the x axis to (0, 1), giving 90.
  Vec3 r = rotate({1, 0, 0});
  return std::atan2(r.y, r.x) * 180.0f / 3.14159265358979f;
}

}  // namespace of
