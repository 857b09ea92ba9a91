/*
 * Leaves G1 on and G2 off, switching G1 off first even if it was already on.
 */
#include "endless/green_effect_system.h"

namespace of {

void GreenEffectSystem::GreenEffectAction() {
  setActive(G1, false);
  setActive(G2, false);
  setActive(G1, true);
}

}  // namespace of
