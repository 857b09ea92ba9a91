#include "menu/music_script.h"

#include "platform/core/world.h"

namespace of {

void MusicScript::start() {
  // Objects asked to go this frame still count until the frame ends, so two music
  // objects that start together both see two and both go.
  if (world().findActiveWithTag(kTag).size() > 1) world().destroy(gameObject());
  gameObject().keepAcrossLoads();
}

}  // namespace of
