#include "menu/button_script.h"

namespace of {

void ButtonScript::NEXTButton() {
  Gatilho = true;
  // After a back move the code is -(galaxy); its negation is the code of the next galaxy.
  AMathResult = AMathResult >= 0 ? AMathResult + 1 : -AMathResult;
}

void ButtonScript::BACKButton() {
  Gatilho = true;
  AMathResult = AMathResult < 0 ? AMathResult + 1 : -AMathResult;
}

void ButtonScript::update() {
  if (Gatilho) {
    Tempo += deltaTime();
    setActive(Buttons, false);
  }
  // Compared as a 32-bit float: a lockout of exactly 3.2 s is still running.
  if (Tempo > kLockoutSeconds) {
    Tempo = 0.0f;
    Gatilho = false;
    setActive(Buttons, true);
  }
}

}  // namespace of
