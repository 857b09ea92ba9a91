#pragma once
// The training level's conductor: counts the distinct targets struck and, every frame,
// puts the level's objects in the state that count and the two hazards demand.
#include "campaign/bad_collider1_script.h"
#include "tutorial/training_target.h"

namespace of {

class GameSystemGeral : public Component {
 public:
  Ref<gameSystem1> system1;
  Ref<gameSystem2> system2;
  Ref<gameSystem3> system3;
  Ref<BadCollider1Script> badCollider1, badCollider2;
  int32_t NumeroDeColisoes = 0;  // 0 to 3
  Ref<SceneObject> ShootPlanet1, ShootPlanet2, ShootPlanet3;
  Ref<SceneObject> Planet1, Planet2, Planet3;  // Planet1 is the scene's; the count never switches it
  Ref<SceneObject> Menu;
  Ref<SceneObject> GameOver;
  Ref<SceneObject> BadCol1, BadCol2;
  Ref<SceneObject> BadEfect;
  Ref<SceneObject> EfectGreen1, EfectGreen2;

  void update() override;

  BOOST_DESCRIBE_CLASS(GameSystemGeral, (Component),
                       (system1, system2, system3, badCollider1, badCollider2, NumeroDeColisoes, ShootPlanet1,
                        ShootPlanet2, ShootPlanet3, Planet1, Planet2, Planet3, Menu, GameOver, BadCol1, BadCol2,
                        BadEfect, EfectGreen1, EfectGreen2),
                       (), ())

 private:
  void showCount();
  void showHazards();
};

}  // namespace of
