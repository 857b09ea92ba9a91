#include "endless/start_sun_animation.h"

#include "endless/endless_mode_system.h"

namespace of {

void StartSunAnimation::start() { _animator = getComponent<Animator>(); }

void StartSunAnimation::update() {
  // The parameter follows the flag as it was at the start of the tick, so the sun starts
  // one tick after the system is seen cleared.
  if (Animator* a = _animator.get()) startSun_.setBool(*a, StartAnimation);
  if (EndlessModeSystem* sys = system.get(); sys && sys->Planet_ID == EndlessModeSystem::kSystemDone)
    StartAnimation = true;
}

}  // namespace of
