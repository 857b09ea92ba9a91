#pragma once
// Six value buttons: ChangeValue copies the button's value into ValueA. The classes
// behave alike and differ only in name, since scenes name them one by one.
#include "platform/core/scene_object.h"

namespace of {

class ValueButton : public Component {
 public:
  int32_t ButtonValue = 0;
  int32_t ValueA = 0;

  void ChangeValue() { ValueA = ButtonValue; }

  BOOST_DESCRIBE_CLASS(ValueButton, (Component), (ButtonValue, ValueA, ChangeValue), (), ())
};

#define OF_VALUE_BUTTON(Name)                                   \
  class Name : public ValueButton {                             \
   public:                                                      \
    BOOST_DESCRIBE_CLASS(Name, (ValueButton), (), (), ())       \
  };

OF_VALUE_BUTTON(a1)
OF_VALUE_BUTTON(b1)
OF_VALUE_BUTTON(b2)
OF_VALUE_BUTTON(c1)
OF_VALUE_BUTTON(c2)
OF_VALUE_BUTTON(d1)

#undef OF_VALUE_BUTTON

}  // namespace of
