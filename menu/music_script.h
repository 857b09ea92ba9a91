#pragma once
// Keeps one background-music object alive across scene loads. The first music object
// is alone when it starts and survives every later load, so its music never restarts;
// a music object brought along by a later scene finds the survivor and removes itself.
#include "platform/core/scene_object.h"

namespace of {

class MusicScript : public Component {
 public:
  static constexpr const char* kTag = "Music";

  void start() override;

  BOOST_DESCRIBE_CLASS(MusicScript, (Component), (), (), ())
};

}  // namespace of
