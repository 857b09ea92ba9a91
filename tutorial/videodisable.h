#pragma once
// The close button of the tutorial's video panel: remembers that the video was closed
// and brings in the shoot planet. Hiding the panel itself is the scene's business.
#include "platform/core/scene_object.h"

namespace of {

class videodisable : public Component {
 public:
  bool videofechou = false;  // never cleared while the scene lives
  Ref<SceneObject> PlanetShoot;

  void videoCloseButton() {
    videofechou = true;
    setActive(PlanetShoot, true);
  }

  BOOST_DESCRIBE_CLASS(videodisable, (Component), (videofechou, PlanetShoot, videoCloseButton), (), ())
};

}  // namespace of
