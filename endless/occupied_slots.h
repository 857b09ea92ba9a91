#pragma once
// Which slots of an orbit hold a planet for a drawn planet count. The six-slot orbits fill
// their places so that the planets stand spread out: three planets take places 1, 5 and 6.
#include <array>
#include <cstdint>

namespace of {

// Orbits 1 and 2 (six places). Counts other than 1 to 4 occupy nothing.
std::array<bool, 6> occupiedOnSixSlotOrbit(int32_t count);
// Orbit 3 (two places). Counts other than 1 and 2 occupy nothing.
std::array<bool, 2> occupiedOnTwoSlotOrbit(int32_t count);

}  // namespace of
