#pragma once
// ParedeSystem: the four walls of the screen gathered into one flag that stays raised.
#include "campaign/parede.h"
#include "platform/core/world.h"

namespace of {

class ParedeSystem : public Component {
 public:
  Ref<parede> p1;
  Ref<parede> p2;
  Ref<parede> p3;
  Ref<parede> p4;
  bool ParCol = false;

  void update() override {
    for (const Ref<parede>* wall : {&p1, &p2, &p3, &p4})
      if (parede* w = wall->get(); w && w->_parede && !ParCol) {
        ParCol = true;
        world().stir();  // the orbits' miss indicators read the flag
      }
  }

  BOOST_DESCRIBE_CLASS(ParedeSystem, (Component), (p1, p2, p3, p4, ParCol), (), ())
};

}  // namespace of
