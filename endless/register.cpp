/*
 * Hands the endless module's component classes to the registry the caller owns, with one macro
 * line per class.
 */
#include "endless/register.h"

#include "endless/bad_collider_endless_mode.h"
#include "endless/bad_colliders_system.h"
#include "endless/endless_mode_system.h"
#include "endless/game_over_call.h"
#include "endless/gerador_de_niveis.h"
#include "endless/green_effect_system.h"
#include "endless/orbits_endless.h"
#include "endless/planet_id_endless_mode.h"
#include "endless/start_sun_animation.h"

namespace of {

// A new component of this module needs its header included above and its own line here; nothing
// else in this function finds classes.
void registerEndless(Registry& r) {
  OF_REGISTER(r, EndlessModeSystem);
  OF_REGISTER(r, OrbitsEndless);
  OF_REGISTER(r, PlanetIDEndlessMode);
  OF_REGISTER(r, GreenEffectSystem);
  OF_REGISTER(r, StartSunAnimation);
  OF_REGISTER(r, BadCollidersSystem);
  OF_REGISTER(r, BadColliderEndlessMode);
  OF_REGISTER(r, GameOverCall);
  OF_REGISTER(r, GeradorDeNiveis);
}

}  // namespace of
