/*
 * Turns the position code into show and hide calls on each tick. A code c >= 0 and its twin -(c +
 * 1) name the same galaxy, so 1 and -2 both show galaxy 2.
 */
#include "menu/controle_galaxys.h"

namespace of {

// galaxy must be 1 to 4, as it indexes the arrays unchecked.
void ControleGalaxys::show(int galaxy, bool active) {
  const Ref<SceneObject>* names[] = {&GalaxyName1, &GalaxyName2, &GalaxyName3, &GalaxyName4};
  const Ref<SceneObject>* buttons[] = {&GalaxyButton1, &GalaxyButton2, &GalaxyButton3, &GalaxyButton4};
  const Ref<SceneObject>* descriptions[] = {&Description1, &Description2, &Description3, &Description4};
  setActive(*names[galaxy - 1], active);
  setActive(*buttons[galaxy - 1], active);
  setActive(*descriptions[galaxy - 1], active);
}

void ControleGalaxys::update() {
  // Without a buttonScript the last AValue stays in force.
  if (ButtonScript* b = buttonScript.get()) AValue = b->AMathResult;
  if (AValue == 0 || AValue == -1) {
    show(1, true);
    show(2, false);
  } else if (AValue == 1 || AValue == -2) {
    show(2, true);
    show(1, false);
    show(3, false);
  } else if (AValue == 2 || AValue == -3) {
    show(3, true);
    show(2, false);
    show(4, false);
  } else if (AValue == 3 || AValue == -4) {
    show(4, true);
    show(3, false);
  } else {
    // Past the fourth galaxy (a forward move at the end): no galaxy is on show.
    show(1, false);
    // A step from code 3 to 4 leaves galaxy 4 as the one to hide.
    show(4, false);
  }
}

}  // namespace of
