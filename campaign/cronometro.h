#pragma once
// Cronometro: the level clock. It runs on scaled time (a pause stops it) from the level's
// start, shows its reading on a UI slider, and stops from the frame after the one in which
// it first sees the level complete (that frame's delta still counts).
#include "campaign/last_planet.h"
#include "platform/core/ui/graphics.h"

namespace of {

class Cronometro : public Component {
 public:
  float Timer = 0;
  float StopValue = 1.0f;
  Ref<of::Slider> Slider;
  Ref<LastPlanet> lastPlanet;

  void start() override { StopValue = 1.0f; }
  void update() override {
    Timer = Timer + deltaTime() * StopValue;
    if (of::Slider* s = Slider.get()) s->setValue(Timer);
    if (LastPlanet* lp = lastPlanet.get(); lp && lp->LevelComplete) StopValue = 0.0f;
  }

  BOOST_DESCRIBE_CLASS(Cronometro, (Component), (Timer, StopValue, Slider, lastPlanet), (), ())
};

}  // namespace of
