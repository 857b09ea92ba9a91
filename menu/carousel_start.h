#pragma once
// CarouselStart: a finished galaxy sends the player to the menu with the next galaxy in
// view. The level leaves the galaxy (0..3) under "MenuGalaxy"; on its first frame the menu
// makes that many forward moves, exactly as the forward button would (so the move lockout,
// the slide and the hidden end buttons all follow), and clears the key.
#include "campaign/galaxy_complete.h"
#include "menu/button_script.h"
#include "menu/disable_button_script.h"
#include "platform/core/world.h"

namespace of {

class CarouselStart : public Component {
 public:
  Ref<ButtonScript> buttonScript;
  Ref<DisableButtonScript> disableButtons;
  bool done = false;  // (state)

  // On the first tick, after every start hook (DisableButtonScript zeroes its count in its own).
  void update() override {
    if (done) return;
    done = true;
    Store& store = world().store();
    int32_t galaxy = store.get(kKey, 0);
    if (galaxy < 0) galaxy = 0;
    if (galaxy > DisableButtonScript::kLastGalaxySum) galaxy = DisableButtonScript::kLastGalaxySum;
    for (int32_t i = 0; i < galaxy; ++i) {
      if (ButtonScript* b = buttonScript.get()) b->NEXTButton();
      if (DisableButtonScript* d = disableButtons.get()) d->FowardButtonClick();
    }
    if (store.has(kKey)) store.set(kKey, 0);
  }

  static constexpr const char* kKey = GalaxyComplete::kMenuGalaxyKey;

  BOOST_DESCRIBE_CLASS(CarouselStart, (Component), (buttonScript, disableButtons, done), (), ())
};

}  // namespace of
