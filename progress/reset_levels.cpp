/*
 * Clears the level counters, then the star flags; in both cases the records are zeroed first,
 * because the store writes read their values back from them.
 */
#include "progress/reset_levels.h"

#include "platform/core/world.h"
#include "progress/progress_records.h"

namespace of {

void ResetLevels::OnClickResetButton() {
  Store& store = world().store();
  for (auto& g : kGalaxies) g.counter.set(0);
  for (auto& g : kGalaxies) store.set(g.counter.key, g.counter.get());
  for (auto& g : kGalaxies)
    for (auto& f : g.flags) f.set(0);
  for (auto& g : kGalaxies)
    for (auto& f : g.flags) store.set(f.key, f.get());
}

}  // namespace of
