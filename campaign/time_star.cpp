/*
 * Awards a level's star when the level is complete and the clock reading passes the limit, then
 * mirrors the flag to the store. update() does the awarding, with earned() settling the boundary
 * case. earnsUncounted() repeats the same test without setting the flag, for readers that run
 * before this tick.
 */
#include "campaign/time_star.h"

#include "platform/core/registry.h"
#include "platform/core/world.h"

namespace of {

TimeStar::TimeStar(int galaxy, int level)
    : flag_(levelFlagKey(galaxy, level)), onLimitEarns_(galaxy == 0 && level >= 9), galaxy_(galaxy), level_(level) {}

bool TimeStar::earned(float reading) const {
  // A reading that is not a number fails both comparisons.
  const float limit = static_cast<float>(LevelTime);
  // With a limit of 30, a reading of 30 earns only if onLimitEarns_ is set; 29.5 earns either way.
  return onLimitEarns_ ? reading <= limit : reading < limit;
}

bool TimeStar::earnsUncounted() const {
  // A set flag is already in the reader's count, so reporting it here would count the star twice.
  if (flag_.get() == 1) return false;
  LastPlanet* lp = lastPlanet.peek();
  Cronometro* clock = cronometro.peek();
  of::Slider* slider = clock ? clock->Slider.peek() : nullptr;
  return lp && lp->LevelComplete && slider && earned(slider->value());
}

void TimeStar::update() {
  LastPlanet* lp = lastPlanet.get();
  if (lp && lp->LevelComplete) {
    Cronometro* clock = cronometro.get();
    of::Slider* slider = clock ? clock->Slider.get() : nullptr;
    if (slider && earned(slider->value())) {
      setActive(Star, true);
      flag_.set(1);
    }
  }
  stored_.write(world().store(), flag_.storeKey, flag_.get());
}

void registerTimeStars(Registry& r) {
#define OF_REGISTER_TIME_STAR(code, n) OF_REGISTER(r, T##code##n);
#define OF_REGISTER_TIME_STAR_GALAXY(code, counter) OF_GALAXY_LEVELS(OF_REGISTER_TIME_STAR, code)
  OF_GALAXIES(OF_REGISTER_TIME_STAR_GALAXY)
#undef OF_REGISTER_TIME_STAR
#undef OF_REGISTER_TIME_STAR_GALAXY
}

}  // namespace of
