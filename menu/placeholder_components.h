#pragma once
// Components with no fields and no behaviour: menu objects carry them, so the classes
// must exist for those scenes to load.
#include "platform/core/scene_object.h"

namespace of {

class ChangeCrontrolValuesA : public Component {
 public:
  BOOST_DESCRIBE_CLASS(ChangeCrontrolValuesA, (Component), (), (), ())
};

class Laranaja : public Component {
 public:
  BOOST_DESCRIBE_CLASS(Laranaja, (Component), (), (), ())
};

}  // namespace of
