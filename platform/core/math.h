#pragma once
// Small value types shared by the runtime and the game: vectors, colours and rotations.
#include <cmath>
#include <cstdint>
#include <cstring>

namespace of {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

inline Vec3 mul(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

// RGBA, each channel 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color p, Color q) { return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a; }
};

// +0.0f exactly (not -0.0f, not anything else).
inline bool isPositiveZero(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits == 0;
}

// Finite and not -0. A product or turn with exactly the identity (see TurnKind) leaves such a
// value as it is, every bit: each term the identity brings is the value times 1 or a zero of
// either sign, and a zero added to or taken from a finite nonzero value leaves it, while zeros
// only meet zeros where the value is +0 (and +0 + -0 is +0, to nearest). Infinities and NaNs
// (a zero times them is NaN) and -0 (-0 + +0 is +0) are left to the arithmetic.
inline bool isPlain(float f) {
  uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return (bits & 0x7f800000u) != 0x7f800000u && bits != 0x80000000u;
}
inline bool isPlain(Vec3 v) { return isPlain(v.x) && isPlain(v.y) && isPlain(v.z); }

// Unit quaternion. Euler angles are degrees; like most engines we apply z, then x, then y.
struct Quat {
  float w = 1, x = 0, y = 0, z = 0;

  friend Quat operator*(Quat a, Quat b) {
    return {a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
            a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w};
  }
  static Quat axisAngle(float ax, float ay, float az, float degrees) {
    float h = degrees * 0.5f * 3.14159265358979f / 180.0f;
    // No turn about an axis (two of the three in most euler() calls): sin and cos of a zero
    // are the zero itself (keeping its sign) and 1, exactly, without the library calls.
    if (h == 0) return {1, ax * h, ay * h, az * h};
    float s = std::sin(h);
    return {std::cos(h), ax * s, ay * s, az * s};
  }
  static Quat euler(Vec3 deg) {
    // A turn about z alone (what 2D asks for), with x and y both exactly +0: the first two
    // factors are {1, +0, +0, +0} and so is their product, and that product times the z turn
    // comes out as {cos, +0, +0, sin} ({1, +0, +0, +0} for no turn) in every bit, the signs of
    // the zeros included, as cos and sin of a finite nonzero float are never zero. The library
    // calls are made as axisAngle makes them.
    if (isPositiveZero(deg.x) && isPositiveZero(deg.y)) {
      float h = deg.z * 0.5f * 3.14159265358979f / 180.0f;
      if (h == 0) return {1, 0, 0, 0};
      if (std::isfinite(h)) {
        float s = std::sin(h);
        return {std::cos(h), 0, 0, s};
      }
    }
    return eulerByProduct(deg);
  }
  // The general product of the three turns, which euler() equals bit for bit.
  static Quat eulerByProduct(Vec3 deg) {
    return axisAngle(0, 1, 0, deg.y) * axisAngle(1, 0, 0, deg.x) * axisAngle(0, 0, 1, deg.z);
  }
  Vec3 rotate(Vec3 v) const {
    // v' = q v q^-1, expanded.
    float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
  }
  bool isPlain() const {
    // All four at once (the compilers make it a few vector instructions).
    uint32_t bits[4];
    std::memcpy(bits, this, sizeof bits);
    uint32_t odd = 0;
    for (uint32_t b : bits) odd |= static_cast<uint32_t>((b & 0x7f800000u) == 0x7f800000u) | static_cast<uint32_t>(b == 0x80000000u);
    return odd == 0;
  }
  // Exactly {1, +0, +0, +0}, the sign of every zero included.
  bool isExactIdentity() const {
    const Quat one{};
    return std::memcmp(this, &one, sizeof one) == 0;
  }
  Quat inverse() const { return {w, -x, -y, -z}; }
  Quat normalized() const {
    float n = std::sqrt(w * w + x * x + y * y + z * z);
    return n > 0 ? Quat{w / n, x / n, y / n, z / n} : Quat{};
  }
  // Euler angles in degrees (z, x, y order as above), each in (-180, 180].
  Vec3 toEuler() const;
  // Rotation about the world z axis in degrees: what 2D physics and drawing need.
  float angleZ() const;
};

// What a turn is, as far as composing with it can be skipped: exactly the identity, plain (see
// isPlain), or anything else; Unknown until asked. With exactly the identity on one side and a
// plain turn on the other, the product is the plain turn to the bit, and the identity turning
// a plain vector leaves it as it is.
enum class TurnKind : uint8_t { Unknown, General, Plain, Identity };
inline TurnKind turnKindOf(const Quat& q) {
  if (q.isExactIdentity()) return TurnKind::Identity;
  return q.isPlain() ? TurnKind::Plain : TurnKind::General;
}

}  // namespace of
