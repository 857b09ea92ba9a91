/*
 * Enters the campaign's component classes in the registry that the caller passes in, so one call
 * covers the module. Classes are named here one at a time, except the time stars, which
 * registerTimeStars adds to the same registry.
 */
#include "campaign/register.h"

#include "campaign/aim_preview.h"
#include "campaign/end_reason.h"
#include "campaign/first_shot_hint.h"
#include "campaign/galaxy_complete.h"
#include "campaign/hide_while_shown.h"
#include "campaign/level_time_limit.h"
#include "campaign/level_times.h"
#include "campaign/audio_switches.h"
#include "campaign/back_key.h"
#include "campaign/bad_collider1_script.h"
#include "campaign/bad_collider2_script.h"
#include "campaign/cronometro.h"
#include "campaign/dgrag_shoot.h"
#include "campaign/last_planet.h"
#include "campaign/level_recorder.h"
#include "campaign/normal_planet.h"
#include "campaign/orbit_change_collor.h"
#include "campaign/orbit_script.h"
#include "campaign/parede.h"
#include "campaign/parede_system.h"
#include "campaign/reset_shoot_planet.h"
#include "campaign/scene_buttons.h"
#include "campaign/self_destroy_script.h"
#include "campaign/time_star.h"

namespace of {

void registerCampaign(Registry& r) {
  OF_REGISTER(r, DgragShoot);
  OF_REGISTER(r, NormalPlanet);
  OF_REGISTER(r, LastPlanet);
  OF_REGISTER(r, BadCollider1Script);
  OF_REGISTER(r, BadCollider2Script);
  OF_REGISTER(r, parede);
  OF_REGISTER(r, ParedeSystem);
  OF_REGISTER(r, OrbitChangeCollor);
  OF_REGISTER(r, orbitScript);
  OF_REGISTER(r, ResetShootPlanet);
  OF_REGISTER(r, SelfDestroyScript);
  OF_REGISTER(r, Cronometro);
  registerTimeStars(r);  // TMW1 .. TBOD10
  // These four differ only in the galaxy number, 0 to 3, they pass to LevelRecorder, which picks
  // the counter they raise. That base has no entry: its constructor is protected and needs a
  // galaxy.
  OF_REGISTER(r, Level_ID);
  OF_REGISTER(r, LID_AND);
  OF_REGISTER(r, LID_BE);
  OF_REGISTER(r, LID_BOD);
  OF_REGISTER(r, NextLevel);
  // Three button classes share the method name RestartGame, so the class decides the target:
  // RestartButton loads index Level, RestartLevel2 a scene by name, GoToMenuButton index 0.
  OF_REGISTER(r, RestartButton);
  OF_REGISTER(r, RestartLevel2);
  OF_REGISTER(r, GoToMenuButton);
  OF_REGISTER(r, PauseGame);
  OF_REGISTER(r, ApplicationManager);
  OF_REGISTER(r, AimPreview);
  OF_REGISTER(r, LevelTimeLimit);
  OF_REGISTER(r, EndReason);
  OF_REGISTER(r, LevelTimes);
  OF_REGISTER(r, GalaxyComplete);
  // Never shows its Target again.
  OF_REGISTER(r, HideWhileShown);
  OF_REGISTER(r, BackKey);
  OF_REGISTER(r, AudioPrefs);
  OF_REGISTER(r, AudioSwitch);
  OF_REGISTER(r, FirstShotHint);
}

}  // namespace of
