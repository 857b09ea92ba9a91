/*
 * Finds animation controllers that cannot be read or parsed, by walking the loaded scene's objects
 * and appending a finding to the caller's list for each faulty controller.
 */
#include "app/anim_checks.h"

#include <set>

#include "platform/core/anim/anim_controller.h"
#include "platform/core/json_text.h"
#include "platform/core/render/animator.h"
#include "platform/core/world.h"

namespace of {

void checkAnimationControllers(World& world, const BuildEntry& entry, SceneErrors& out) {
  std::set<std::string> seen;  // each controller once per scene, at the first object that names it
  for (SceneObject* o : world.sceneOrder()) {
    auto* a = o->getComponent<Animator>();
    if (!a || a->controller.empty() || !seen.insert(a->controller.str()).second) continue;
    const std::string& controller = a->controller;
    std::string path = o->path();
    auto report = [&](const std::string& message) {
      out.push_back({entry.file, "", path, "Animator", "controller", path + ": Animator.controller: " + message});
    };
    // Must come before the path is joined: root / "/x" drops the root altogether, and ".." climbs
    // out of it. controller[0] exists because empty names were skipped above.
    if (controller.find("..") != std::string::npos || controller[0] == '/') {
      report("\"" + controller + "\" leaves the scenes folder");
      continue;
    }
    std::string text;
    if (std::string why = readDataFile(world.buildList().root / controller, kMaxDataFileBytes, text); !why.empty()) {
      report("cannot read \"" + controller + "\": it " + why);
      continue;
    }
    // The parse result is dropped; a controller is parsed here just to learn whether it fails and
    // why.
    std::string error;
    if (!AnimController::parse(text, error)) report("scenes/" + controller + ":" + error);
  }
}

}  // namespace of
