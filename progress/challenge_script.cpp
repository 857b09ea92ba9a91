/*
 * Swaps each open challenge marker for its badge once the matching star total is reached, checking
 * again on every update.
 */
#include "progress/challenge_script.h"

#include "progress/progress_records.h"

namespace of {

void ChallengeScript::update() {
  const std::array<const Ref<SceneObject>*, 5> open = {&WD1, &WD2, &WD3, &WD4, &WD5};
  const std::array<const Ref<SceneObject>*, 5> badge = {&S1, &S2, &S3, &S4, &S5};
  for (size_t i = 0; i < kGalaxies.size(); ++i)
    if (kGalaxies[i].stars.get() == kLevelsPerGalaxy) {
      setActive(*open[i], false);
      setActive(*badge[i], true);
    }
  // The fifth pair stands apart from the galaxies and follows its own stored total.
  if (kAllStarsKey.get() == kGalaxyCount * kLevelsPerGalaxy) {
    setActive(*open[4], false);
    setActive(*badge[4], true);
  }
}

}  // namespace of
