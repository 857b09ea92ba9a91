#pragma once
// The endless mode's difficulty tiers: how many planets each orbit may get and how fast
// the orbits may turn, chosen from the score before a system is generated.
#include <cstdint>
#include <optional>

namespace of {

struct EndlessTier {
  int32_t rangeOrbita1 = 0;  // count draws run from 0 to range - 1
  int32_t rangeOrbita2 = 0;
  int32_t rangeOrbita3 = 0;
  int32_t speedRange = 0;  // speed draws run from -speedRange to speedRange - 1
};

// The tier for a score; none below -1 (a score that never occurs leaves the limits as they are).
std::optional<EndlessTier> endlessTierFor(int32_t score);

}  // namespace of
