#pragma once
// Shows the title, enter button and description of the galaxy the position code names.
// Each code hides only the neighbouring galaxies, so the scene starts with galaxies
// 3 and 4 hidden and the code moves one step at a time.
#include "menu/button_script.h"

namespace of {

class ControleGalaxys : public Component {
 public:
  int32_t AValue = 0;
  Ref<ButtonScript> buttonScript;
  Ref<SceneObject> GalaxyName1, GalaxyName2, GalaxyName3, GalaxyName4;
  Ref<SceneObject> GalaxyButton1, GalaxyButton2, GalaxyButton3, GalaxyButton4;
  Ref<SceneObject> Description1, Description2, Description3, Description4;

  void update() override;

  BOOST_DESCRIBE_CLASS(ControleGalaxys, (Component),
                       (AValue, buttonScript, GalaxyName1, GalaxyName2, GalaxyName3, GalaxyName4, GalaxyButton1,
                        GalaxyButton2, GalaxyButton3, GalaxyButton4, Description1, Description2, Description3,
                        Description4),
                       (), ())

 private:
  // Name, enter button and description of galaxy n (1 to 4).
  void show(int galaxy, bool active);
};

}  // namespace of
