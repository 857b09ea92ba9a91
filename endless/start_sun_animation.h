#pragma once
// StartSunAnimation: on the sun; plays the sun's animation once every slot of the system is done.
#include "campaign/parameter_feed.h"
#include "platform/core/render/animator.h"
#include "platform/core/scene_object.h"

namespace of {

class EndlessModeSystem;

class StartSunAnimation : public Component {
 public:
  bool StartAnimation = false;  // cleared by the system generator at each new system
  Ref<EndlessModeSystem> system;

  void start() override;
  void update() override;

  BOOST_DESCRIBE_CLASS(StartSunAnimation, (Component), (StartAnimation, system), (), (_animator))

 private:
  Ref<Animator> _animator;
  ParameterFeed startSun_{"StartSun"};
};

}  // namespace of
