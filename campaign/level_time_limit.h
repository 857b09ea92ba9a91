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
    const World& w = gameObject().world();
    Cronometro* c = clock_.read(clock, w);
    if (!timeUp && c) {
      LastPlanet* lp = lastPlanet_.peek(c->lastPlanet, w);
      of::Slider* s = slider_.peek(c->Slider, w);
      bool complete = lp && lp->LevelComplete;
      if (s && !complete && c->StopValue > 0 && c->Timer >= s->maxValue) timeUp = true;
    }
    if (!timeUp) return;
    setActive(GameOver, true);
    setActive(RedEfect, true);
    setActive(ShootPlanets, false);
  }

  BOOST_DESCRIBE_CLASS(LevelTimeLimit, (Component), (clock, GameOver, RedEfect, ShootPlanets, timeUp), (), ())

 private:
  FoundComponent<Cronometro> clock_;
  FoundComponent<LastPlanet> lastPlanet_;  // the clock's
  FoundComponent<of::Slider> slider_;      // the clock's
};

}  // namespace of
