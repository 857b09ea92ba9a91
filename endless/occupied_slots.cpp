/*
 * Fixed tables from planet count to slot flags, where index i stands for place i + 1; a count
 * without a row, zero and negatives included, gives all false.
 */
#include "endless/occupied_slots.h"

namespace of {

std::array<bool, 6> occupiedOnSixSlotOrbit(int32_t count) {
  switch (count) {
    case 1: return {true, false, false, false, false, false};
    case 2: return {true, true, false, false, false, false};
    case 3: return {true, false, false, false, true, true};
    case 4: return {true, true, true, true, false, false};
    default: return {false, false, false, false, false, false};
  }
}

std::array<bool, 2> occupiedOnTwoSlotOrbit(int32_t count) {
  switch (count) {
    case 1: return {true, false};
    case 2: return {true, true};
    default: return {false, false};
  }
}

}  // namespace of
