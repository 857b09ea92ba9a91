/*
 * Puts the scene rule sets behind one call. Each check gets the same world and build entry and the
 * same list to report into, and a finding in one does not keep the next from running.
 */
#include "app/scene_checks.h"

#include "app/anim_checks.h"
#include "app/endless_checks.h"
#include "app/menu_checks.h"
#include "app/physics_checks.h"
#include "app/progress_checks.h"
#include "app/scene_index_checks.h"
#include "platform/core/world.h"

namespace of {

void runSceneChecks(World& world, const BuildEntry& entry, SceneErrors& out) {
  checkPhysics(world, entry, out);
  checkProgressWriters(world, entry, out);
  checkPauseResume(world, entry, out);
  checkGalaxyRotations(world, entry, out);
  checkAnimationControllers(world, entry, out);
  checkSceneIndices(world, entry, out);
  checkEndlessSlots(world, entry, out);
}

}  // namespace of
