#pragma once
// orbitScript: turns an orbit about its own z axis at moveSpeed degrees per second of scaled
// time; the targets and hazards placed under it turn with it. Paused, it stands still.
#include "platform/core/scene_object.h"

namespace of {

class orbitScript : public Component {
 public:
  float moveSpeed = 0;

  void update() override { gameObject().rotate(Vec3{0, 0, moveSpeed * deltaTime()}); }

  BOOST_DESCRIBE_CLASS(orbitScript, (Component), (moveSpeed), (), ())
};

}  // namespace of
