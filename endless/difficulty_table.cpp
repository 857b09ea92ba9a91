/*
 * Picks the tier by testing rising score bounds in order, so 14 gives speed range 150 and 15 gives
 * 180.
 */
#include "endless/difficulty_table.h"

namespace of {

std::optional<EndlessTier> endlessTierFor(int32_t score) {
  if (score < -1) return std::nullopt;
  if (score <= 4) return EndlessTier{2, 2, 2, 130};
  if (score <= 14) return EndlessTier{2, 4, 3, 150};
  if (score <= 19) return EndlessTier{3, 5, 3, 180};
  if (score <= 24) return EndlessTier{4, 5, 3, 200};
  return EndlessTier{5, 5, 3, 250};
}

}  // namespace of
