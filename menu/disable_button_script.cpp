/*
 * Both buttons are set from the move count on each tick; counts 1 and 2 show both.
 */
#include "menu/disable_button_script.h"

namespace of {

void DisableButtonScript::update() {
  setActive(BACKButton, ButtonsSum != 0);
  setActive(FWButton, ButtonsSum != kLastGalaxySum);
}

}  // namespace of
