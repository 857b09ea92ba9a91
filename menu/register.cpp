/*
 * Enters the menu module's component classes in the caller's registry, grouped by the part of the
 * menu they serve. A new menu component needs its header above and a line in the function.
 */
#include "menu/register.h"

#include "menu/animation_parameters.h"
#include "menu/background_infinito.h"
#include "menu/button_script.h"
#include "menu/carousel_start.h"
#include "menu/controle_galaxys.h"
#include "menu/disable_button_script.h"
#include "menu/galaxy_rotation.h"
#include "menu/go_to_galaxy.h"
#include "menu/music_script.h"
#include "menu/placeholder_components.h"
#include "menu/ui_element_dragger.h"
#include "menu/value_buttons.h"

namespace of {

void registerMenu(Registry& r) {
  // Galaxy carousel
  OF_REGISTER(r, ButtonScript);
  OF_REGISTER(r, ControleGalaxys);
  OF_REGISTER(r, AnimationParameters);
  OF_REGISTER(r, DisableButtonScript);
  OF_REGISTER(r, backgroundInfinito);
  OF_REGISTER(r, GalaxyRotation);
  OF_REGISTER(r, CarouselStart);
  // Galaxy entry
  OF_REGISTER(r, GoToGalaxy);
  // Music keeper and small menu components
  OF_REGISTER(r, MusicScript);
  // These six come from the OF_VALUE_BUTTON macro in value_buttons.h. Registering one does not
  // cover the others, since scenes refer to them by their separate names.
  OF_REGISTER(r, a1);
  OF_REGISTER(r, b1);
  OF_REGISTER(r, b2);
  OF_REGISTER(r, c1);
  OF_REGISTER(r, c2);
  OF_REGISTER(r, d1);
  OF_REGISTER(r, ChangeCrontrolValuesA);
  OF_REGISTER(r, Laranaja);
  // UI element dragger
  OF_REGISTER(r, UIElementDragger);
}

}  // namespace of
