#pragma once
// Moves the green success effect's animation through its two stages as targets fall.
// The parameters are set before the flags change, so they show a stage a frame late.
#include "campaign/parameter_feed.h"
#include "tutorial/game_system_geral.h"

namespace of {

class GreenEfectDisable : public Component {
 public:
  Ref<GameSystemGeral> systemGeral;
  bool stage1 = false;
  bool stage2 = false;

  void start() override { _animator = getComponent<Animator>(); }
  void update() override;

  BOOST_DESCRIBE_CLASS(GreenEfectDisable, (Component), (systemGeral, stage1, stage2), (), (_animator))

 private:
  Ref<Animator> _animator;
  ParameterFeed stage1_{"Stage1"};
  ParameterFeed stage2_{"Stage2"};
};

}  // namespace of
