/*
 * Walks the objects of a loaded scene and reports each component whose target scene the build list
 * lacks. Index fields go through one shared lambda, while the next-scene and named-scene buttons
 * have tests of their own, and the findings are added to the caller's list.
 */
#include "app/scene_index_checks.h"

#include <string>

#include "campaign/scene_buttons.h"
#include "menu/go_to_galaxy.h"
#include "platform/core/world.h"
#include "progress/level_locks.h"

namespace of {

namespace {

std::string range(const BuildList& list) {
  // Without this return, size() - 1 on an empty list would wrap round to a huge unsigned number.
  // With three entries the text reads "scenes 0 to 2".
  if (list.entries.empty()) return "the build list is empty";
  return "the build list holds scenes 0 to " + std::to_string(list.entries.size() - 1);
}

}  // namespace

void checkSceneIndices(World& world, const BuildEntry& entry, SceneErrors& out) {
  const BuildList& list = world.buildList();
  for (SceneObject* o : world.sceneOrder()) {
    std::string path = o->path();
    // Captures the object's path by reference, so it must be made anew inside the loop. A value
    // the list knows adds nothing.
    auto index = [&](const char* component, const char* field, int32_t value) {
      if (list.at(value)) return;
      out.push_back({entry.file, "", path, component, field,
                     path + ": " + component + "." + field + " is " + std::to_string(value) +
                         ", which is no scene index: " + range(list) + "; the load would fail and leave this scene as it is"});
    };
    if (auto* r = o->getComponent<RestartButton>()) index("RestartButton", "Level", r->Level);
    if (auto* s = o->getComponent<StarSystem>()) index("StarSystem", "Level", s->Level);
    if (auto* g = o->getComponent<GoToGalaxy>()) index("GoToGalaxy", "BuildLevel", g->BuildLevel);
    // A warning only: the last level's Next button waits for the scenes that will follow it.
    if (o->getComponent<NextLevel>() && !list.at(entry.index + 1))
      out.push_back({entry.file, "", path, "NextLevel", "",
                     path + ": NextLevel loads the scene after this one (index " + std::to_string(entry.index + 1) +
                         "), but " + range(list) + "; the button does nothing",
                     true});
    // Looked up by name, so moving the scene within the build list does not trip this rule.
    if (o->getComponent<RestartLevel2>() && !list.named(kLevel2SceneName))
      out.push_back({entry.file, "", path, "RestartLevel2", "",
                     path + ": RestartLevel2 loads the scene named \"" + kLevel2SceneName +
                         "\", which the build list lacks"});
  }
}

}  // namespace of
