/*
 * Flattens the galaxy table and the two single keys into one list, which both lookup and zeroing
 * walk.
 */
#include "progress/progress_records.h"

namespace of {

std::array<ProgressKey, 50> allProgressKeys() {
  std::array<ProgressKey, 50> out{};
  size_t i = 0;
  for (auto& g : kGalaxies) out[i++] = g.counter;
  for (auto& g : kGalaxies) out[i++] = g.stars;
  out[i++] = kAllStarsKey;
  out[i++] = kTutorialKey;
  for (auto& g : kGalaxies)
    for (auto& f : g.flags) out[i++] = f;
  return out;
}

const ProgressKey* findProgressKey(std::string_view key) {
  // Static because the returned pointer aims into this array, which must outlive the call.
  static const std::array<ProgressKey, 50> all = allProgressKeys();
  for (auto& k : all)
    if (k.key == key) return &k;
  return nullptr;
}

void zeroProgressRecords() {
  for (auto& k : allProgressKeys()) k.set(0);
}

}  // namespace of
