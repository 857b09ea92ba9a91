/*
 * Reports a scene that has a progress writer but no active SaveSystem, from one walk over the
 * components that remembers the first writer found.
 */
#include "app/progress_checks.h"

#include "platform/core/world.h"
#include "progress/progress_writer.h"
#include "progress/save_system.h"

namespace of {

void checkProgressWriters(World& world, const BuildEntry& entry, SceneErrors& out) {
  const SceneObject* firstWriter = nullptr;
  const Component* writer = nullptr;
  bool hasSaveSystem = false;
  for (SceneObject* o : world.sceneOrder())
    for (auto& c : o->components()) {
      if (dynamic_cast<const SaveSystem*>(c.get())) {
        // The two sides differ: a SaveSystem counts only on an object active in the hierarchy, a
        // writer on any object.
        if (o->activeInHierarchy()) hasSaveSystem = true;
      } else if (!writer && dynamic_cast<const ProgressWriter*>(c.get())) {
        writer = c.get();
        firstWriter = o;
      }
    }
  // At most one finding per scene, naming the first writer in scene order even when several exist.
  if (!writer || hasSaveSystem) return;
  SceneError e;
  e.file = entry.file;
  e.objectPath = firstWriter->path();
  e.component = writer->typeName();
  e.message = std::string(writer->typeName()) + " on \"" + firstWriter->path() +
              "\" writes progress keys every frame, but the scene has no SaveSystem on an object active at load: "
              "started as the first scene of a run it would overwrite the saved progress before reading it "
              "(add a SaveSystem)";
  out.push_back(std::move(e));
}

}  // namespace of
