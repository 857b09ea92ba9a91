#include "tutorial/timer_system.h"

namespace of {

void TimerSystem::update() {
  // The frame in which the marker is first seen still counts.
  ScoreTimer += deltaTime() * VariavelStop;
  if (levelComplete* c = complete.get(); c && c->EndGame) VariavelStop = 0.0f;
  GameSystemGeral* g = systemGeral.get();
  bool finished = g && g->NumeroDeColisoes == 3;
  if (finished && ScoreTimer > kThreeStarSeconds) {
    setActive(StarsThree, false);
    setActive(StarsTwo, true);
  }
  if (finished && ScoreTimer > kTwoStarSeconds) {
    setActive(StarsTwo, false);
    setActive(StarsOne, true);
  }
}

}  // namespace of
