#include "progress/save_system.h"

#include "platform/core/world.h"
#include "progress/progress_records.h"

namespace of {

namespace {
void load(Store& store, const ProgressKey& k) { k.set(store.get(k.storeKey, k.get())); }
// Two's complement wrap of a 64-bit sum into 32 bits (a defined conversion since C++20).
int32_t wrapToInt32(int64_t v) { return static_cast<int32_t>(v); }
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
  Store& store = world().store();
  // Unchanged since the last tick: the keys hold written_, and only a differing value is set.
  const bool unchanged = writtenTo_ == &store && store.version() == writtenVersion_;
  size_t i = 0;
  auto save = [&](const ProgressKey& k) {
    int32_t v = k.get();
    if (!unchanged || written_[i] != v) {
      store.set(k.storeKey, v);
      written_[i] = v;
    }
    ++i;
  };
  for (auto& g : kGalaxies) save(g.stars);
  save(kAllStarsKey);

  int64_t all = 0;
  for (auto& g : kGalaxies) {
    // A flag of 2 counts 2: stored values are taken as they are. Added in 64 bits, so flags
    // near the 32-bit limit cannot overflow; a total beyond it wraps as 32-bit arithmetic does.
    int64_t sum = 0;
    for (auto& f : g.flags) sum += f.get();
    int32_t total = wrapToInt32(sum);
    g.stars.set(total);
    all += total;
  }
  kAllStarsKey.set(wrapToInt32(all));

  for (auto& g : kGalaxies) save(g.counter);
  for (auto& g : kGalaxies)
    for (auto& f : g.flags) save(f);
  writtenTo_ = &store;
  writtenVersion_ = store.version();
}

}  // namespace of
