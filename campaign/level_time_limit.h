#pragma once
// LevelTimeLimit: the clock's bar is the time a level allows. Once the clock has run the
// bar full and the last planet is still unstruck, the attempt is over: the game-over panel
// and the red effect show and the shoot planets are taken out of play, every frame from then.
#include "campaign/cronometro.h"

namespace of {

class LevelTimeLimit : public Component {
 public:
  Ref<Cronometro> clock;
  Ref<SceneObject> GameOver;
  Ref<SceneObject> RedEfect;
  Ref<SceneObject> ShootPlanets;
  bool timeUp = false;  // (state)

  void update() override {
    Cronometro* c = clock.get();
    if (!timeUp && c) {
      LastPlanet* lp = c->lastPlanet.peek();
      of::Slider* s = c->Slider.peek();
      bool complete = lp && lp->LevelComplete;
      if (s && !complete && c->StopValue > 0 && c->Timer >= s->maxValue) timeUp = true;
    }
    if (!timeUp) return;
    setActive(GameOver, true);
    setActive(RedEfect, true);
    setActive(ShootPlanets, false);
  }

  BOOST_DESCRIBE_CLASS(LevelTimeLimit, (Component), (clock, GameOver, RedEfect, ShootPlanets, timeUp), (), ())
};

}  // namespace of
