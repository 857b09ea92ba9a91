/*
 * Registers the module's concrete component classes with the registry it is given. The shared
 * bases LevelLocks and StarDisplay are not among them: their constructors are protected, so only
 * the per-galaxy classes can be created.
 */
#include "progress/register.h"

#include "progress/challenge_script.h"
#include "progress/level_locks.h"
#include "progress/locked_tap.h"
#include "progress/reset_levels.h"
#include "progress/save_system.h"
#include "progress/star_displays.h"

namespace of {

void registerProgress(Registry& r) {
  OF_REGISTER(r, SaveSystem);
  OF_REGISTER(r, ResetLevels);
  OF_REGISTER(r, ResetStars);
  OF_REGISTER(r, LevelsUnlockeds);
  OF_REGISTER(r, LU_AND);
  OF_REGISTER(r, LU_BE);
  OF_REGISTER(r, LU_BOD);
  OF_REGISTER(r, StarSystem);
  OF_REGISTER(r, MWStars);
  OF_REGISTER(r, ANDStars);
  OF_REGISTER(r, BEStars);
  OF_REGISTER(r, BODStars);
  OF_REGISTER(r, ChallengeScript);
  OF_REGISTER(r, LockedTap);
}

}  // namespace of
