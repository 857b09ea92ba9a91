#pragma once
// Hands the carousel's position code to the carousel animation as the integer "A".
// The parameter is set before the new code is copied, so it trails the code by a frame.
#include "menu/controle_galaxys.h"
#include "campaign/parameter_feed.h"
#include "platform/core/render/animator.h"

namespace of {

class AnimationParameters : public Component {
 public:
  Ref<ControleGalaxys> controle;
  int32_t A = 0;

  void start() override;
  void update() override;

  BOOST_DESCRIBE_CLASS(AnimationParameters, (Component), (controle, A), (), (_animator))

 private:
  Ref<Animator> _animator;
  ParameterFeed a_{"A"};
};

}  // namespace of
