#pragma once
// GreenEffectSystem: the green flash shown when a target is struck, shared by all targets.
#include "platform/core/scene_object.h"

namespace of {

class GreenEffectSystem : public Component {
 public:
  Ref<SceneObject> G1;  // the effect that plays
  Ref<SceneObject> G2;  // a second effect, always left hidden

  // Switches G1 off and on again so its effect plays from the start, and hides G2.
  void GreenEffectAction();

  BOOST_DESCRIBE_CLASS(GreenEffectSystem, (Component), (G1, G2, GreenEffectAction), (), ())
};

}  // namespace of
