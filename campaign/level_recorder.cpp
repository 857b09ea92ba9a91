#include "campaign/level_recorder.h"

#include "platform/core/world.h"

namespace of {

void LevelRecorder::start() { counter_.set(world().store().get(counter_.key, counter_.get())); }

void LevelRecorder::update() {
  LastPlanet* lp = lastPlanet.get();
  if (lp && lp->LevelComplete && Level >= counter_.get()) counter_.set(Level);
  stored_.write(world().store(), counter_.storeKey, counter_.get());
}

void LevelRecorder::onDestroy() {
  // In the same unload the LastPlanet may already be gone; then there is nothing to clear.
  if (LastPlanet* lp = lastPlanet.peek()) lp->LevelComplete = false;
}

}  // namespace of
