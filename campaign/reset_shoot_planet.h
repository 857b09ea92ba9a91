#pragma once
// ResetShootPlanet: after each contact, puts its own object back at the world origin at the
// next frame tick. Only the position moves; the body keeps its velocity.
#include "platform/core/scene_object.h"

namespace of {

class ResetShootPlanet : public Component {
 public:
  bool colidido = false;

  void update() override {
    if (!colidido) return;
    gameObject().setPosition(Vec3{0, 0, 0});
    colidido = false;
  }
  void onContactBegin(SceneObject&) override { colidido = true; }

  BOOST_DESCRIBE_CLASS(ResetShootPlanet, (Component), (colidido), (), ())
};

}  // namespace of
