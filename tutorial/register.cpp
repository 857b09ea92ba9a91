#include "tutorial/register.h"

#include "tutorial/disable_ding.h"
#include "tutorial/level_complete.h"
#include "tutorial/training_target.h"
#include "tutorial/videodisable.h"

namespace of {

void registerTutorial(Registry& r) {
  // Tutorial launcher
  OF_REGISTER(r, videodisable);
  // Three-shot training level
  OF_REGISTER(r, gameSystem1);
  OF_REGISTER(r, gameSystem2);
  OF_REGISTER(r, gameSystem3);
  OF_REGISTER(r, levelComplete);
  OF_REGISTER(r, DisableDing);
}

}  // namespace of
