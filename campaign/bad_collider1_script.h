#pragma once
// BadCollider1Script: a hazard. Once touched, every frame shows the game-over panel and the
// red effect and takes the holder of all shoot planets out of play, so no further shot is possible.
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace of {

class BadCollider1Script : public Component {
 public:
  bool _colidido = false;
  Ref<SceneObject> GameOver;
  Ref<SceneObject> RedEfect;
  Ref<SceneObject> ShootPlanets;

  // Untouched, a tick would do nothing: it waits outside the ticks until the touch, which
  // brings it back (the flag is set nowhere else).
  void start() override {
    if (!_colidido) setTicking(false);
  }
  void update() override {
    if (!_colidido) return;
    setActive(GameOver, true);
    setActive(RedEfect, true);
    setActive(ShootPlanets, false);
  }
  void onContactBegin(SceneObject&) override {
    _colidido = true;
    setTicking(true);
    world().stir();  // the orbits' miss indicators read the flag
  }

  BOOST_DESCRIBE_CLASS(BadCollider1Script, (Component), (_colidido, GameOver, RedEfect, ShootPlanets), (), ())
};

}  // namespace of
