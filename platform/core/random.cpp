#include "platform/core/random.h"

namespace of {

int32_t Random::inclusive(int32_t lo, int32_t hi) {
  if (hi <= lo) return lo;
  // Our own mapping rather than std::uniform_int_distribution, whose draws differ between
  // standard libraries: the same seed must give the same systems everywhere.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t v;
  do v = engine_();
  while (v >= limit);
  return static_cast<int32_t>(lo + static_cast<int64_t>(v % span));
}

int32_t Random::halfOpen(int32_t lo, int32_t hiExclusive) {
  if (hiExclusive <= lo) return lo;
  return inclusive(lo, hiExclusive - 1);
}

}  // namespace of
