#pragma once
// NormalPlanet: an intermediate target. Struck, it shows the next target, the next shoot
// planet and one more hazard; the spent shoot planet leaves play at its next frame tick.
#include "campaign/struck_target.h"

namespace of {

class NormalPlanet : public Component {
 public:
  bool _colidido = false;
  Ref<SceneObject> ActualShootPlanet;
  Ref<SceneObject> NextPlanet;
  Ref<SceneObject> NextShootPlanet;
  Ref<SceneObject> BadCollider;
  Ref<SceneObject> GreenEfect1;
  Ref<SceneObject> GreenEfect2;

  void start() override {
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
    setActive(GreenEfect2, false);
    setActive(GreenEfect1, true);
    _colidido = true;
    setTicking(true);
    setActive(NextPlanet, true);
    setActive(NextShootPlanet, true);
    setActive(BadCollider, true);
  }

  BOOST_DESCRIBE_CLASS(NormalPlanet, (Component),
                       (_colidido, ActualShootPlanet, NextPlanet, NextShootPlanet, BadCollider, GreenEfect1, GreenEfect2),
                       (), (_animator))

 private:
  Ref<Animator> _animator;
  Animator* ownAnimator_ = nullptr;  // _animator as found at start (see tickStruckTarget)
  ParameterFeed colidido_{"colidido"};
};

}  // namespace of
