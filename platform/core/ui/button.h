#pragma once
// A UI button: a click (pressed and released over the same button) calls each listed
// operation by name, on the component of that class on the object at that path.
#include <string>
#include <vector>

#include "platform/core/component.h"

namespace of {

struct ButtonCall {
  std::string object;     // "/Canvas/EndMenu" (absolute) or relative to the button
  std::string component;  // "NextLevel"
  std::string operation;  // "ProximoNivel"
};
BOOST_DESCRIBE_STRUCT(ButtonCall, (), (object, component, operation))

class Button final : public Component {
 public:
  std::vector<ButtonCall> onClick;
  bool interactable = true;
  Color pressedTint{0.75f, 0.75f, 0.8f, 1};

  bool pressedLook() const { return pressedLook_; }
  void click();  // runs onClick now

  BOOST_DESCRIBE_CLASS(Button, (Component), (onClick, interactable, pressedTint), (), (pressedLook_))

 private:
  friend class UISystem;
  bool pressedLook_ = false;
};

}  // namespace of
