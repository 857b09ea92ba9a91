#pragma once
// GalaxyComplete: the end-of-level menu of a galaxy's tenth level is the galaxy's moment:
// its title names the galaxy, a line counts the galaxy's stars out of ten, and in place of
// NEXT a button leads on to the menu with the carousel turned to the next galaxy. After the
// last galaxy the button goes to the menu and the title says every galaxy is done. The level
// is known from its time star, so any level using the frame gets this without its own data.
#include <string>

#include "campaign/time_star.h"
#include "platform/core/ui/graphics.h"

namespace of {

class GalaxyComplete : public Component {
 public:
  Ref<Text> Title;
  Ref<Text> GalaxyStars;      // "7 / 10 stars"
  Ref<SceneObject> Next;      // the usual NEXT button, hidden on a tenth level
  Ref<SceneObject> NextGalaxy;
  Ref<Text> NextGalaxyLabel;
  bool galaxyDone = false;    // (state) this is a tenth level
  int32_t galaxy = -1;        // (state) 0..3

  void start() override;
  void update() override;
  // Button: to the menu, its carousel turned to the next galaxy (or kept on the last).
  void GoToNextGalaxy();

  // The menu reads this key once and turns its carousel to that galaxy (0..3).
  static constexpr const char* kMenuGalaxyKey = "MenuGalaxy";
  static int32_t starsOf(int galaxy);

  BOOST_DESCRIBE_CLASS(GalaxyComplete, (Component),
                       (Title, GalaxyStars, Next, NextGalaxy, NextGalaxyLabel, galaxyDone, galaxy, GoToNextGalaxy), (),
                       ())

 private:
  Ref<TimeStar> star_;                        // the level's own
  int32_t shownStars_ = -1, shownAll_ = -1;  // the counts the line was last formatted from
  std::string line_;                          // the line last written
};

}  // namespace of
