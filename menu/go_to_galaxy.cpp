#include "menu/go_to_galaxy.h"

#include "platform/core/world.h"
#include "progress/progress_records.h"

namespace of {

void GoToGalaxy::GalaxyButton() {
  // The enter buttons belong to Buttons, so a second press cannot come during the wait.
  setActive(Buttons, false);
  GalaxySelected = true;
  Data::tutorial = 1;
}

void GoToGalaxy::update() {
  // Set before the flag is cleared: the animation still sees true in the frame of the load.
  if (Animator* a = _animator.get()) galaxySelected_.setBool(*a, GalaxySelected);
  if (GalaxySelected) Tempo += deltaTime();
  if (Tempo > kWaitSeconds) {
    Tempo = 0.0f;
    GalaxySelected = false;
    world().requestLoad(BuildLevel);
  }
  if (Data::tutorial == 1) setActive(Hand, false);
  // Written every frame, changed or not; the save system reads it back at the next start.
  tutorialStored_.write(world().store(), kTutorialKey.storeKey, Data::tutorial);
}

}  // namespace of
