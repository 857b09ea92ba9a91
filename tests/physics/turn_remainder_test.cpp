// The kinematic drive's remainder of a turn is the library's std::remainder to the bit: a body's
// angular velocity, and so every flight after it, depends on it.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <cstdint>
#include <cstring>

#include "platform/core/physics/box2d_units.h"

namespace of::test {
namespace {

constexpr float kFull = 2.0f * b2_pi;

uint32_t bitsOf(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

float floatOf(uint32_t u) {
  float f;
  std::memcpy(&f, &u, sizeof f);
  return f;
}

// Counts the values of d whose remainder differs from the library's in any bit (both signs).
int mismatches(float d) {
  int bad = 0;
  for (float x : {d, -d})
    if (bitsOf(remainderOfTurn(x)) != bitsOf(std::remainder(x, kFull))) {
      ++bad;
      ADD_FAILURE() << "remainder of " << x << " (bits " << bitsOf(x) << "): ours " << remainderOfTurn(x)
                    << ", the library's " << std::remainder(x, kFull);
    }
  return bad;
}

TEST(TurnRemainder, MatchesTheLibraryAcrossEveryMagnitude) {
  // Every 61st float from half a turn up to 2^21 (past the fast range into the library's).
  int bad = 0;
  for (uint32_t u = bitsOf(0.5f * kFull); u < bitsOf(2097152.0f) && bad < 10; u += 61) bad += mismatches(floatOf(u));
  EXPECT_EQ(bad, 0);
}

TEST(TurnRemainder, MatchesTheLibraryNextToHalfAndWholeTurns) {
  // Where the remainder changes side (odd multiples of half a turn, ties among them) and where it
  // is zero or nearly (whole turns): the floats nearest k half-turns, a few steps either way.
  int bad = 0;
  for (int k = 1; k < 300000 && bad < 10; k += (k < 2000 ? 1 : 97)) {
    float centre = static_cast<float>(k * (0.5 * static_cast<double>(kFull)));
    uint32_t c = bitsOf(centre);
    for (uint32_t u = c - 3; u <= c + 3; ++u) bad += mismatches(floatOf(u));
  }
  EXPECT_EQ(bad, 0);
}

TEST(TurnRemainder, KeepsTheSignOfAZeroAndHandsOddValuesToTheLibrary) {
  // A whole number of turns exactly (a power of two times the turn is a float): a signed zero.
  for (float d : {2 * kFull, 4 * kFull, 1024 * kFull}) EXPECT_EQ(mismatches(d), 0) << d;
  EXPECT_TRUE(std::signbit(remainderOfTurn(-2 * kFull)));
  EXPECT_FALSE(std::signbit(remainderOfTurn(2 * kFull)));
  EXPECT_TRUE(std::isnan(remainderOfTurn(std::nanf(""))));
  EXPECT_TRUE(std::isnan(remainderOfTurn(INFINITY)));
  EXPECT_EQ(mismatches(3.0e7f), 0);
}

TEST(TurnRemainder, ShortestTurnIsTheDifferenceWithinHalfATurn) {
  EXPECT_EQ(bitsOf(shortestTurn(1.0f, 2.5f)), bitsOf(2.5f - 1.0f));
  EXPECT_EQ(bitsOf(shortestTurn(40.0f, 0.5f)), bitsOf(std::remainder(0.5f - 40.0f, kFull)));
  EXPECT_LE(std::fabs(shortestTurn(-123.4f, 3.0f)), 0.5f * kFull);
}

}  // namespace
}  // namespace of::test
