/*
 * Registers the tutorial's component classes with the registry passed in, the launcher's group
 * first and then the training level's.
 */
#include "tutorial/register.h"

#include "tutorial/close_on_touch.h"
#include "tutorial/dgragshoottutorial.h"
#include "tutorial/disable_ding.h"
#include "tutorial/game_system_geral.h"
#include "tutorial/green_efect_disable.h"
#include "tutorial/level_complete.h"
#include "tutorial/timer_system.h"
#include "tutorial/training_clock.h"
#include "tutorial/training_target.h"
#include "tutorial/videodisable.h"

namespace of {

void registerTutorial(Registry& r) {
  // Tutorial launcher
  OF_REGISTER(r, dgragshoottutorial);
  OF_REGISTER(r, videodisable);
  OF_REGISTER(r, CloseOnTouch);
  // Three-shot training level
  OF_REGISTER(r, gameSystem1);
  // The three targets are separate classes, each with its own line; TrainingTarget, the type
  // GameSystemGeral counts them through, is not registered itself.
  OF_REGISTER(r, gameSystem2);
  OF_REGISTER(r, gameSystem3);
  OF_REGISTER(r, GameSystemGeral);
  OF_REGISTER(r, GreenEfectDisable);
  OF_REGISTER(r, TimerSystem);
  OF_REGISTER(r, levelComplete);
  OF_REGISTER(r, DisableDing);
  OF_REGISTER(r, TrainingClock);
}

}  // namespace of
