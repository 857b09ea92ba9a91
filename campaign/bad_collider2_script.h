#pragma once
// BadCollider2Script: a hazard body that only logs each contact.
#include "platform/core/scene_object.h"

namespace of {

class BadCollider2Script : public Component {
 public:
  void onContactBegin(SceneObject&) override { log("Game Over!"); }
  BOOST_DESCRIBE_CLASS(BadCollider2Script, (Component), (), (), ())
};

}  // namespace of
