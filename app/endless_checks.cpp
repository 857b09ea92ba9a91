/*
 * Checks that the slots of an endless scene carry the numbers 1 to kLastSlot without gap or
 * repeat, by grouping object paths under their number and reading that map for wrong numbers, then
 * for missing ones.
 */
#include "app/endless_checks.h"

#include <map>
#include <string>
#include <vector>

#include "endless/endless_mode_system.h"
#include "endless/orbits_endless.h"
#include "platform/core/world.h"

namespace of {

void checkEndlessSlots(World& world, const BuildEntry& entry, SceneErrors& out) {
  constexpr int32_t kLastSlot = EndlessModeSystem::kSystemDone - 1;
  std::map<int32_t, std::vector<std::string>> slotsById;
  bool any = false;
  for (SceneObject* o : world.sceneOrder())
    if (auto* slot = o->getComponent<OrbitsEndless>()) {
      any = true;
      slotsById[slot->PlanetID].push_back(o->path());
    }
  // A scene without slots is left alone; going on would report all the numbers as missing.
  if (!any) return;
  auto report = [&](const std::string& path, const std::string& message) {
    out.push_back({entry.file, "", path, "OrbitsEndless", "PlanetID", message});
  };
  for (const auto& [id, paths] : slotsById) {
    // A number out of range gives a finding per object. A repeated one gives a single finding
    // naming the first two in scene order, even when three slots share it.
    if (id < 1 || id > kLastSlot)
      for (const std::string& p : paths)
        report(p, p + ": OrbitsEndless.PlanetID is " + std::to_string(id) + "; slots are numbered 1 to " +
                      std::to_string(kLastSlot));
    else if (paths.size() > 1)
      report(paths[1], paths[1] + ": OrbitsEndless.PlanetID " + std::to_string(id) + " is also carried by " +
                           paths[0] + "; each of 1 to " + std::to_string(kLastSlot) + " belongs to one slot");
  }
  for (int32_t id = 1; id <= kLastSlot; ++id)
    if (!slotsById.count(id))
      report("", "no slot carries OrbitsEndless.PlanetID " + std::to_string(id) +
                     ": an endless run would stop there, waiting for it");
}

}  // namespace of
