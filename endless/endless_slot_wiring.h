#pragma once
// The fourteen planet slots of the endless scene as the system generator sees them: each
// slot's shoot planet, target planet and orbit component, named by orbit and place (2_3 is
// orbit 2, place 3). Kept in a base of EndlessModeSystem because one class description holds
// at most 52 fields; the scene sets these fields on EndlessModeSystem like its own.
#include <array>

#include "platform/core/scene_object.h"

namespace of {

class OrbitsEndless;

class EndlessSlotWiring : public Component {
 public:
  Ref<SceneObject> ShootPlanet1_1, ShootPlanet1_2, ShootPlanet1_3, ShootPlanet1_4, ShootPlanet1_5, ShootPlanet1_6;
  Ref<SceneObject> ShootPlanet2_1, ShootPlanet2_2, ShootPlanet2_3, ShootPlanet2_4, ShootPlanet2_5, ShootPlanet2_6;
  Ref<SceneObject> ShootPlanet3_1, ShootPlanet3_2;
  Ref<SceneObject> Planet1_1, Planet1_2, Planet1_3, Planet1_4, Planet1_5, Planet1_6;
  Ref<SceneObject> Planet2_1, Planet2_2, Planet2_3, Planet2_4, Planet2_5, Planet2_6;
  Ref<SceneObject> Planet3_1, Planet3_2;
  Ref<OrbitsEndless> orbitsEndless1_1, orbitsEndless1_2, orbitsEndless1_3, orbitsEndless1_4, orbitsEndless1_5,
      orbitsEndless1_6;
  Ref<OrbitsEndless> orbitsEndless2_1, orbitsEndless2_2, orbitsEndless2_3, orbitsEndless2_4, orbitsEndless2_5,
      orbitsEndless2_6;
  Ref<OrbitsEndless> orbitsEndless3_1, orbitsEndless3_2;

  // In slot order 1_1 … 1_6, 2_1 … 2_6, 3_1, 3_2.
  std::array<const Ref<SceneObject>*, 14> targets() const {
    return {&Planet1_1, &Planet1_2, &Planet1_3, &Planet1_4, &Planet1_5, &Planet1_6, &Planet2_1,
            &Planet2_2, &Planet2_3, &Planet2_4, &Planet2_5, &Planet2_6, &Planet3_1, &Planet3_2};
  }
  std::array<const Ref<OrbitsEndless>*, 6> orbitOne() const {
    return {&orbitsEndless1_1, &orbitsEndless1_2, &orbitsEndless1_3,
            &orbitsEndless1_4, &orbitsEndless1_5, &orbitsEndless1_6};
  }
  std::array<const Ref<OrbitsEndless>*, 6> orbitTwo() const {
    return {&orbitsEndless2_1, &orbitsEndless2_2, &orbitsEndless2_3,
            &orbitsEndless2_4, &orbitsEndless2_5, &orbitsEndless2_6};
  }
  std::array<const Ref<OrbitsEndless>*, 2> orbitThree() const { return {&orbitsEndless3_1, &orbitsEndless3_2}; }

  BOOST_DESCRIBE_CLASS(EndlessSlotWiring, (Component),
                       (ShootPlanet1_1, ShootPlanet1_2, ShootPlanet1_3, ShootPlanet1_4, ShootPlanet1_5, ShootPlanet1_6,
                        ShootPlanet2_1, ShootPlanet2_2, ShootPlanet2_3, ShootPlanet2_4, ShootPlanet2_5, ShootPlanet2_6,
                        ShootPlanet3_1, ShootPlanet3_2, Planet1_1, Planet1_2, Planet1_3, Planet1_4, Planet1_5,
                        Planet1_6, Planet2_1, Planet2_2, Planet2_3, Planet2_4, Planet2_5, Planet2_6, Planet3_1,
                        Planet3_2, orbitsEndless1_1, orbitsEndless1_2, orbitsEndless1_3, orbitsEndless1_4,
                        orbitsEndless1_5, orbitsEndless1_6, orbitsEndless2_1, orbitsEndless2_2, orbitsEndless2_3,
                        orbitsEndless2_4, orbitsEndless2_5, orbitsEndless2_6, orbitsEndless3_1, orbitsEndless3_2),
                       (), ())
};

}  // namespace of
