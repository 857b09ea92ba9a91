#include "endless/bad_collider_endless_mode.h"

namespace of {

void BadColliderEndlessMode::onContactBegin(SceneObject& /*other*/) {
  // Any body ends the run.
  setActive(GreenEffect, false);
  _colidido = true;
  setTicking(true);
}

void BadColliderEndlessMode::update() {
  if (!_colidido) return;
  setActive(GameOver, true);
  setActive(RedEfect, true);
  setActive(ShootPlanets, false);
  setActive(Sun, false);
}

}  // namespace of
