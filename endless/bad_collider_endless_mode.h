#pragma once
// BadColliderEndlessMode: on each endless hazard body. Touching it ends the run: the green
// effect goes at once, and from the next tick on the game-over panel and the red effect are
// shown while the shoot planets and the sun are hidden.
#include "platform/core/scene_object.h"

namespace of {

class BadColliderEndlessMode : public Component {
 public:
  bool _colidido = false;  // touched; stays true for the rest of the scene
  Ref<SceneObject> GameOver;
  Ref<SceneObject> RedEfect;
  Ref<SceneObject> ShootPlanets;
  Ref<SceneObject> Sun;
  Ref<SceneObject> GreenEffect;

  // Untouched, a tick would do nothing: it waits outside the ticks until the touch, which
  // brings it back (the flag is set nowhere else).
  void start() override {
    if (!_colidido) setTicking(false);
  }
  void update() override;
  void onContactBegin(SceneObject& other) override;

  BOOST_DESCRIBE_CLASS(BadColliderEndlessMode, (Component), (_colidido, GameOver, RedEfect, ShootPlanets, Sun, GreenEffect),
                       (), ())
};

}  // namespace of
