#pragma once
// LastPlanet: the final target. Struck, it marks the level complete (the clock, the time
// star and the recorder watch LevelComplete) and shows the end-of-level menu and the sun.
#include "campaign/struck_target.h"

namespace of {

class LastPlanet : public Component {
 public:
  bool LevelComplete = false;
  bool _colidido = false;
  Ref<SceneObject> ActualShootPlanet;
  Ref<SceneObject> Menu;
  Ref<SceneObject> GreenEfect1;
  Ref<SceneObject> GreenEfect2;
  Ref<SceneObject> Sun;

  void start() override {
    LevelComplete = false;
    _animator = getComponent<Animator>();
    ownAnimator_ = _animator.peek();
  }
  void update() override {
    tickStruckTarget(gameObject().world(), ownAnimator_, _animator, colidido_, _colidido, ActualShootPlanet);
    waitWhileIdle(*this, gameObject().world(), ownAnimator_, colidido_, _colidido, ActualShootPlanet);
  }
  // Shown again, its animator reads the controller afresh and is fed again.
  void onActiveChanged(bool active) override {
    if (active) setTicking(true);
  }
  void onContactBegin(SceneObject&) override {
    LevelComplete = true;
    setActive(GreenEfect2, false);
    setActive(GreenEfect1, true);
    _colidido = true;
    setTicking(true);
    setActive(Menu, true);
    setActive(Sun, true);
  }

  BOOST_DESCRIBE_CLASS(LastPlanet, (Component),
                       (LevelComplete, _colidido, ActualShootPlanet, Menu, GreenEfect1, GreenEfect2, Sun), (),
                       (_animator))

 private:
  Ref<Animator> _animator;
  Animator* ownAnimator_ = nullptr;  // _animator as found at start (see tickStruckTarget)
  ParameterFeed colidido_{"colidido"};
};

}  // namespace of
