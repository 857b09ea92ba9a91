/*
 * Turns by elapsed time, not by frame: Speed 1 gives 360 / 3600 = 0.1 degrees per second.
 */
#include "menu/galaxy_rotation.h"

namespace of {

void GalaxyRotation::update() { gameObject().rotate({0.0f, deltaTime() * degreesPerSecond(), 0.0f}); }

}  // namespace of
