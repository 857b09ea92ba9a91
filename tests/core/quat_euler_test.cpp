// A turn about z alone is the product of the three axis turns to the bit: every orbit's turn
// each frame, and so every target's place, depends on it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/core/math.h"

namespace of::test {
namespace {

bool sameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(QuatEuler, ATurnAboutZIsTheProductBitForBit) {
  // Every 4099th float pattern: both signs, zeros, subnormals, huge angles whose half-angle
  // overflows, infinities and NaNs.
  int bad = 0;
  for (uint64_t u = 0; u <= 0xFFFFFFFFull && bad < 10; u += 4099) {
    uint32_t bits = static_cast<uint32_t>(u);
    float z;
    std::memcpy(&z, &bits, sizeof z);
    Quat got = Quat::euler({0, 0, z}), want = Quat::eulerByProduct({0, 0, z});
    if (!sameBits(got, want)) {
      ++bad;
      ADD_FAILURE() << "z = " << z << " (bits " << bits << ")";
    }
  }
  EXPECT_EQ(bad, 0);
}

TEST(QuatEuler, OtherTurnsAndSignedZerosTakeTheProduct) {
  const Vec3 cases[] = {{0, 0, 0},     {0, 0, -0.0f}, {-0.0f, 0, 30}, {0, -0.0f, 30}, {-0.0f, -0.0f, -0.0f},
                        {10, 0, 30},   {0, 20, -45},  {5, 6, 7},      {0, 0, 1e-40f},  {0, 0, 3e38f},
                        {0, 0, INFINITY}, {0, 0, NAN}, {0, 0, 0.6333f}, {0, 0, -720.5f}};
  for (const Vec3& d : cases) {
    Quat got = Quat::euler(d), want = Quat::eulerByProduct(d);
    EXPECT_TRUE(sameBits(got, want)) << d.x << " " << d.y << " " << d.z;
  }
  // The quarter turn about z, as a check on the values themselves.
  Quat q = Quat::euler({0, 0, 90});
  EXPECT_NEAR(q.w, std::sqrt(0.5f), 1e-6f);
  EXPECT_NEAR(q.z, std::sqrt(0.5f), 1e-6f);
  EXPECT_FALSE(std::signbit(q.x));
  EXPECT_FALSE(std::signbit(q.y));
}

}  // namespace
}  // namespace of::test
