#pragma once
// Hides the back button at the first galaxy and the forward button at the last, by
// counting the moves the buttons report.
#include "platform/core/scene_object.h"

namespace of {

class DisableButtonScript : public Component {
 public:
  int32_t ButtonsSum = 0;  // forward moves minus back moves: 0 at galaxy 1, 3 at galaxy 4
  Ref<SceneObject> FWButton;
  Ref<SceneObject> BACKButton;

  void FowardButtonClick() { ButtonsSum += 1; }
  void BackButtonClick() { ButtonsSum -= 1; }
  void start() override { ButtonsSum = 0; }
  void update() override;

  static constexpr int32_t kLastGalaxySum = 3;

  BOOST_DESCRIBE_CLASS(DisableButtonScript, (Component),
                       (ButtonsSum, FWButton, BACKButton, FowardButtonClick, BackButtonClick), (), ())
};

}  // namespace of
