#pragma once
// parede: one screen wall, a trigger area. Anything entering it ends the attempt: from then
// on every frame shows the game-over menu and the red effect and logs "GAME OVER". The shoot
// planet is not stopped; it flies on.
#include "platform/core/scene_object.h"

namespace of {

class parede : public Component {
 public:
  bool _parede = false;
  Ref<SceneObject> redEfect;
  Ref<SceneObject> GameOverMenu;

  // Until something enters, a tick would do nothing: it waits outside the ticks until then
  // (the flag is set nowhere else).
  void start() override {
    if (!_parede) setTicking(false);
  }
  void update() override {
    if (!_parede) return;
    setActive(GameOverMenu, true);
    setActive(redEfect, true);
    log("GAME OVER");
  }
  void onTriggerEnter(SceneObject&) override {
    _parede = true;
    setTicking(true);
  }

  BOOST_DESCRIBE_CLASS(parede, (Component), (_parede, redEfect, GameOverMenu), (), ())
};

}  // namespace of
