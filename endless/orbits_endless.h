#pragma once
// OrbitsEndless: one planet slot of the endless scene. It turns its object about the sun,
// passes over the slot when the current system left it empty, and shows the slot's shoot
// planet and target while the slot is the one being played.
#include <cstdint>

#include "platform/core/scene_object.h"

namespace of {

class EndlessModeSystem;

class OrbitsEndless : public Component {
 public:
  float moveSpeed = 0;  // degrees per second; the sign is the direction
  Ref<SceneObject> ActualPlanet;
  Ref<SceneObject> ShootPlanet;
  int32_t PlanetID = 0;  // 1 to 14, the order in which slots are played
  bool PlanetActive = false;
  Ref<EndlessModeSystem> system;

  void update() override;

  BOOST_DESCRIBE_CLASS(OrbitsEndless, (Component), (moveSpeed, ActualPlanet, ShootPlanet, PlanetID, PlanetActive, system),
                       (), ())
};

}  // namespace of
