#pragma once
// BadCollidersSystem: switches the endless hazards on one by one as the system's slots are
// done, off again when a new system is asked for, and hides the planets once the run is over.
#include <array>

#include "platform/core/scene_object.h"

namespace of {

class EndlessModeSystem;
class GameOverCall;

class BadCollidersSystem : public Component {
 public:
  Ref<EndlessModeSystem> system;
  Ref<GameOverCall> overCall;
  Ref<SceneObject> Planets;
  Ref<SceneObject> BadCollider1, BadCollider2, BadCollider3, BadCollider4, BadCollider5, BadCollider6, BadCollider7,
      BadCollider8, BadCollider9, BadCollider10, BadCollider11, BadCollider12, BadCollider13;

  void update() override;

  BOOST_DESCRIBE_CLASS(BadCollidersSystem, (Component),
                       (system, overCall, Planets, BadCollider1, BadCollider2, BadCollider3, BadCollider4, BadCollider5,
                        BadCollider6, BadCollider7, BadCollider8, BadCollider9, BadCollider10, BadCollider11,
                        BadCollider12, BadCollider13),
                       (), ())

 private:
  // Hazard k at index k - 1: the order in which they come on.
  std::array<const Ref<SceneObject>*, 13> hazards() const {
    return {&BadCollider1, &BadCollider2, &BadCollider3,  &BadCollider4,  &BadCollider5,  &BadCollider6, &BadCollider7,
            &BadCollider8, &BadCollider9, &BadCollider10, &BadCollider11, &BadCollider12, &BadCollider13};
  }
};

}  // namespace of
