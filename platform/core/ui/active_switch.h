#pragma once
// Shows or hides its own object when a button asks: the pause menu's panel, a confirmation
// box. Buttons call these by name; the object may be inactive when they do.
#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace of {

class ActiveSwitch : public Component {
 public:
  void Activate() { gameObject().setActive(true); }
  void Deactivate() { gameObject().setActive(false); }
  void Toggle() { gameObject().setActive(!gameObject().activeSelf()); }

  BOOST_DESCRIBE_CLASS(ActiveSwitch, (Component), (Activate, Deactivate, Toggle), (), ())
};

}  // namespace of
