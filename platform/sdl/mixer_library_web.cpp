#include "platform/sdl/mixer_library.h"

namespace of::sdl {

// SDL_mixer is linked into the module: the table is its functions.
const MixerLibrary* mixerLibrary(std::string&) {
  static const MixerLibrary linked = [] {
    MixerLibrary table;
#define OF_MIXER_LINKED(field, function) table.field = &function;
    OF_MIXER_FUNCTIONS(OF_MIXER_LINKED)
#undef OF_MIXER_LINKED
    return table;
  }();
  return &linked;
}

}  // namespace of::sdl
