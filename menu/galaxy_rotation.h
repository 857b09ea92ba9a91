#pragma once
// Turns a galaxy picture about its own y axis; Speed is the period of one turn in hours.
#include "platform/core/scene_object.h"

namespace of {

class GalaxyRotation : public Component {
 public:
  float Speed = 0.0f;  // set by the scene; the scene checker reports a value of 0 or less

  void update() override;
  // Degrees per second of scaled time for the current Speed.
  float degreesPerSecond() const { return 360.0f / ((Speed * 60.0f) * 60.0f); }

  BOOST_DESCRIBE_CLASS(GalaxyRotation, (Component), (Speed), (), ())
};

}  // namespace of
