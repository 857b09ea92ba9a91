#pragma once
// DgragShoot: the campaign level's launcher, bound to one shoot planet's body. A level with
// several shoot planets has one per planet, each active only while its planet is.
#include "campaign/slingshot.h"

namespace of {

class DgragShoot : public SlingshotLauncher {
 public:
  BOOST_DESCRIBE_CLASS(DgragShoot, (SlingshotLauncher), (), (), ())
};

}  // namespace of
