/*
 * Slots compare their number with one shared Planet_ID; an empty one raises it, so its own second
 * test fails and its objects stay as they were.
 */
#include "endless/orbits_endless.h"

#include "endless/endless_mode_system.h"

namespace of {

void OrbitsEndless::update() {
  gameObject().rotate({0, 0, moveSpeed * deltaTime()});
  EndlessModeSystem* sys = system.get();
  if (!sys) return;
  if (PlanetID == sys->Planet_ID && !PlanetActive) sys->Planet_ID += 1;  // nothing to play here
  if (PlanetID == sys->Planet_ID) {
    setActive(ShootPlanet, true);
    setActive(ActualPlanet, true);
  }
}

}  // namespace of
