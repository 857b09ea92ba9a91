/*
 * Pairs Star1 to Star10 with flags[0] to flags[9] of the display's galaxy each frame; a stored
 * flag of 2 leaves its star hidden.
 */
#include "progress/star_displays.h"

#include <array>

namespace of {

void StarDisplay::update() {
  const std::array<const Ref<SceneObject>*, kLevelsPerGalaxy> stars = {&Star1, &Star2, &Star3, &Star4, &Star5,
                                                                       &Star6, &Star7, &Star8, &Star9, &Star10};
  const GalaxyKeys& g = galaxyKeys(galaxy_);
  for (size_t i = 0; i < stars.size(); ++i) setActive(*stars[i], g.flags[i].get() == 1);
}

}  // namespace of
