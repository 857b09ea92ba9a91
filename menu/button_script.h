#pragma once
// The carousel's position code and its move lockout. The code's sign remembers the
// direction of the last move (see NEXTButton / BACKButton); while a move plays the
// whole button group is hidden so no second move can start.
#include "platform/core/scene_object.h"

namespace of {

class ButtonScript : public Component {
 public:
  int32_t AMathResult = 0;  // c >= 0: galaxy c + 1; c < 0: galaxy -c
  bool Gatilho = false;     // the move lockout is running
  float Tempo = 0.0f;       // seconds of the current lockout
  Ref<SceneObject> Buttons;

  void NEXTButton();
  void BACKButton();
  void update() override;

  // The lockout ends on the first frame strictly past this many seconds.
  static constexpr float kLockoutSeconds = 3.2f;

  BOOST_DESCRIBE_CLASS(ButtonScript, (Component), (AMathResult, Gatilho, Tempo, Buttons, NEXTButton, BACKButton), (),
                       ())
};

}  // namespace of
