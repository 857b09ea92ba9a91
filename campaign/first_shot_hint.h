#pragma once
// FirstShotHint: a one-line hint on the first level until the player's first shot strikes a
// planet. The frame names the level that shows it; the level is known by its time star.
#include <string>
#include <vector>

#include "campaign/last_planet.h"
#include "campaign/level_lookup.h"
#include "campaign/normal_planet.h"
#include "campaign/time_star.h"

namespace of {

class FirstShotHint : public Component {
 public:
  std::string level = "MW1";  // the level that shows the hint
  bool struck = false;        // (state) a planet has been struck

  void start() override {
    TimeStar* star = findInScene<TimeStar>(world());
    shown_ = star && star->levelName() == level;
    for (NormalPlanet* p : findAllInScene<NormalPlanet>(world())) planets_.emplace_back(p);
    for (LastPlanet* p : findAllInScene<LastPlanet>(world())) last_.emplace_back(p);
    update();
  }
  void update() override {
    for (auto& p : planets_)
      if (NormalPlanet* n = p.peek(); n && n->_colidido) struck = true;
    for (auto& p : last_)
      if (LastPlanet* n = p.peek(); n && n->_colidido) struck = true;
    if (!shown_ || struck) gameObject().setActive(false);
  }

  BOOST_DESCRIBE_CLASS(FirstShotHint, (Component), (level, struck), (), ())

 private:
  bool shown_ = false;
  std::vector<Ref<NormalPlanet>> planets_;
  std::vector<Ref<LastPlanet>> last_;
};

}  // namespace of
