#include "progress/save_system.h"

#include <array>
#include <utility>

#include "platform/core/world.h"
#include "progress/progress_records.h"

namespace of {

namespace {
void load(Store& store, const ProgressKey& k) { k.set(store.get(k.storeKey, k.get())); }
// Two's complement wrap of a 64-bit sum into 32 bits (a defined conversion since C++20).
int32_t wrapToInt32(int64_t v) { return static_cast<int32_t>(v); }

// The 49 keys a tick writes, in the order it writes them: the five totals first (stored
// before they are recomputed), then the four level counters and the forty star flags.
constexpr size_t kTotals = 5;
constexpr std::array<const ProgressKey*, 49> writtenKeys() {
  std::array<const ProgressKey*, 49> keys{};
  size_t i = 0;
  for (auto& g : kGalaxies) keys[i++] = &g.stars;
  keys[i++] = &kAllStarsKey;
  for (auto& g : kGalaxies) keys[i++] = &g.counter;
  for (auto& g : kGalaxies)
    for (auto& f : g.flags) keys[i++] = &f;
  return keys;
}
constexpr std::array<const ProgressKey*, 49> kWrittenKeys = writtenKeys();

// Every key's value is what `written` says it was. The keys' places are known when the game is
// built, so each compare reads its value straight from its place.
template <size_t... I>
bool allAsWritten(const std::array<int32_t, 49>& written, std::index_sequence<I...>) {
  return ((*kWrittenKeys[I]->value == written[I]) && ...);
}
template <size_t... G>
bool totalsAsSummed(const std::array<int32_t, kGalaxyCount + 1>& summed, std::index_sequence<G...>) {
  return ((kGalaxies[G].stars.get() == summed[G]) && ...) && kAllStarsKey.get() == summed[kGalaxyCount];
}
}  // namespace

void SaveSystem::start() {
  Store& store = world().store();
  load(store, kTutorialKey);
  for (auto& g : kGalaxies) load(store, g.stars);
  load(store, kAllStarsKey);
  for (auto& g : kGalaxies) load(store, g.counter);
  for (auto& g : kGalaxies)
    for (auto& f : g.flags) load(store, f);
}

void SaveSystem::update() {
  static_assert(kWrittenKeys.size() == kWritten);
  Store& store = world().store();
  // Unchanged since the last tick: the keys hold written_, and only a differing value is set.
  const bool unchanged = writtenTo_ == &store && store.version() == writtenVersion_;
  if (unchanged) {
    // The flags as written sum to summed_; with the totals still at those sums as well, the
    // sums would come out the same and no key would be written.
    if (allAsWritten(written_, std::make_index_sequence<kWritten>{}) &&
        totalsAsSummed(summed_, std::make_index_sequence<kGalaxyCount>{}))
      return;
  }
  auto save = [&](size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      int32_t v = *kWrittenKeys[i]->value;
      if (unchanged && written_[i] == v) continue;
      store.set(kWrittenKeys[i]->storeKey, v);
      written_[i] = v;
    }
  };
  save(0, kTotals);

  int64_t all = 0;
  for (auto& g : kGalaxies) {
    // A flag of 2 counts 2: stored values are taken as they are. Added in 64 bits, so flags
    // near the 32-bit limit cannot overflow; a total beyond it wraps as 32-bit arithmetic does.
    int64_t sum = 0;
    for (auto& f : g.flags) sum += f.get();
    int32_t total = wrapToInt32(sum);
    g.stars.set(total);
    summed_[static_cast<size_t>(&g - kGalaxies.data())] = total;
    all += total;
  }
  kAllStarsKey.set(wrapToInt32(all));
  summed_[kGalaxies.size()] = wrapToInt32(all);

  save(kTotals, kWritten);
  writtenTo_ = &store;
  writtenVersion_ = store.version();
}

}  // namespace of
