/*
 * Adds up the three targets' counts each frame and switches the scene's objects to match. The
 * count must be refreshed first, since showCount reads it. The hazards come last so that their
 * switches override the count's within the same frame.
 */
#include "tutorial/game_system_geral.h"

namespace of {

namespace {
// An unset target adds 0, so the sum works with some references empty.
int32_t sumCol(const TrainingTarget* t) { return t ? t->SumCol : 0; }
}  // namespace

void GameSystemGeral::update() {
  NumeroDeColisoes = sumCol(system1.get()) + sumCol(system2.get()) + sumCol(system3.get());
  showCount();
  showHazards();
}

void GameSystemGeral::showCount() {
  switch (NumeroDeColisoes) {
    case 1:
      setActive(ShootPlanet1, false);
      setActive(ShootPlanet2, true);
      setActive(Planet2, true);
      setActive(BadCol1, true);
      setActive(EfectGreen1, true);
      break;
    case 2:
      setActive(ShootPlanet2, false);
      setActive(EfectGreen1, false);
      setActive(ShootPlanet3, true);
      setActive(Planet3, true);
      setActive(BadCol2, true);
      setActive(EfectGreen2, true);
      break;
    case 3:
      setActive(ShootPlanet3, false);
      setActive(EfectGreen2, false);
      setActive(Menu, true);
      setActive(EfectGreen1, true);
      break;
    default:
      break;
  }
}

void GameSystemGeral::showHazards() {
  // The first hazard appears after the first hit, so it spares only the first shot.
  BadCollider1Script* b1 = badCollider1.get();
  if (b1 && b1->_colidido) {
    setActive(GameOver, true);
    // While the count stays at 1, showCount turns this planet on again every frame, so it has to
    // be turned off here every frame too.
    setActive(ShootPlanet2, false);
    setActive(ShootPlanet3, false);
    setActive(BadEfect, true);
  }
  BadCollider1Script* b2 = badCollider2.get();
  if (b2 && b2->_colidido) {
    setActive(GameOver, true);
    setActive(ShootPlanet3, false);
    setActive(BadEfect, true);
  }
}

}  // namespace of
