#pragma once
// GameOverCall: on the endless game-over panel, which the scene keeps hidden until the run
// ends; its start hook runs the first time the panel is shown and marks that.
#include "platform/core/scene_object.h"

namespace of {

class GameOverCall : public Component {
 public:
  bool Activated = false;

  void start() override { Activated = true; }

  BOOST_DESCRIBE_CLASS(GameOverCall, (Component), (Activated), (), ())
};

}  // namespace of
