#pragma once
// SelfDestroyScript: its object lives for three seconds of scaled time after it starts.
#include "platform/core/world.h"

namespace of {

inline constexpr float kSelfDestroyDelay = 3.0f;

class SelfDestroyScript : public Component {
 public:
  void start() override { world().destroy(gameObject(), kSelfDestroyDelay); }
  BOOST_DESCRIBE_CLASS(SelfDestroyScript, (Component), (), (), ())
};

}  // namespace of
