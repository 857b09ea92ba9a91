#include "progress/save_system.h"

#include "platform/core/world.h"
#include "progress/progress_records.h"

namespace of {

namespace {
void load(Store& store, const ProgressKey& k) { k.set(store.get(k.key, k.get())); }
void save(Store& store, const ProgressKey& k) { store.set(k.key, k.get()); }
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
  for (auto& g : kGalaxies) save(store, g.stars);
  save(store, kAllStarsKey);

  int32_t all = 0;
  for (auto& g : kGalaxies) {
    int32_t sum = 0;
    for (auto& f : g.flags) sum += f.get();  // a flag of 2 counts 2: stored values are taken as they are
    g.stars.set(sum);
    all += sum;
  }
  kAllStarsKey.set(all);

  for (auto& g : kGalaxies) save(store, g.counter);
  for (auto& g : kGalaxies)
    for (auto& f : g.flags) save(store, f);
}

}  // namespace of
