#pragma once
// The training level's end marker. It sits on an object that is shown when the level
// ends, and a start hook runs at that first showing: that is what raises EndGame.
#include "platform/core/scene_object.h"

namespace of {

class levelComplete : public Component {
 public:
  bool EndGame = false;

  void start() override { EndGame = true; }

  BOOST_DESCRIBE_CLASS(levelComplete, (Component), (EndGame), (), ())
};

}  // namespace of
