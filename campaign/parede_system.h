#pragma once
// ParedeSystem: the four walls of the screen gathered into one flag that stays raised.
#include <array>

#include "campaign/found_component.h"
#include "campaign/parede.h"

namespace of {

class ParedeSystem : public Component {
 public:
  Ref<parede> p1;
  Ref<parede> p2;
  Ref<parede> p3;
  Ref<parede> p4;
  bool ParCol = false;

  void update() override {
    const World& world = gameObject().world();
    const std::array<const Ref<parede>*, 4> walls{&p1, &p2, &p3, &p4};
    for (size_t i = 0; i < walls.size(); ++i)
      if (parede* w = found_[i].read(*walls[i], world); w && w->_parede) ParCol = true;
  }

  BOOST_DESCRIBE_CLASS(ParedeSystem, (Component), (p1, p2, p3, p4, ParCol), (), ())

 private:
  std::array<FoundComponent<parede>, 4> found_;
};

}  // namespace of
