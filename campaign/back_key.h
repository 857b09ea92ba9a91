#pragma once
// BackKey: sits on a button and presses it when the back key goes down, so one press of
// Escape or the phone's back takes the game one step back. Of the BackKeys on buttons that
// are showing, the one with the highest order acts (a panel over the game outranks the
// game's own pause button); one press makes one step, however many BackKeys there are.
#include <cstdint>

#include "platform/core/scene_object.h"

namespace of {

class BackKey : public Component {
 public:
  int32_t order = 0;

  void update() override;

  BOOST_DESCRIBE_CLASS(BackKey, (Component), (order), (), ())
};

}  // namespace of
