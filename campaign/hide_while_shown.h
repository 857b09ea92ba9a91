#pragma once
// HideWhileShown: keeps another object hidden for as long as its own object shows, as the
// end panels do with the pause button, so nothing can be opened over them.
#include "platform/core/scene_object.h"

namespace of {

class HideWhileShown : public Component {
 public:
  Ref<SceneObject> Target;

  void start() override { setActive(Target, false); }
  void update() override { setActive(Target, false); }

  BOOST_DESCRIBE_CLASS(HideWhileShown, (Component), (Target), (), ())
};

}  // namespace of
