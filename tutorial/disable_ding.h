#pragma once
// Hides both green success effects once, when its object starts.
#include "platform/core/scene_object.h"

namespace of {

class DisableDing : public Component {
 public:
  Ref<SceneObject> EfectGreen1, EfectGreen2;

  void start() override {
    setActive(EfectGreen1, false);
    setActive(EfectGreen2, false);
  }

  BOOST_DESCRIBE_CLASS(DisableDing, (Component), (EfectGreen1, EfectGreen2), (), ())
};

}  // namespace of
