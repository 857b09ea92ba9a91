/*
 * Binds the mixer table by name from a library opened at run time, all functions or none, and
 * remembers the result of the first attempt.
 */
#include "platform/sdl/mixer_library.h"

#include "platform/sdl/late_library.h"

namespace of::sdl {

std::optional<MixerLibrary> loadMixerLibrary(const char* soname, std::string& error) {
  LateLibrary library(soname);
  MixerLibrary table;
  bool bound = library.isOpen();
#define OF_MIXER_BIND(field, function) bound = bound && library.bind(table.field, #function);
  OF_MIXER_FUNCTIONS(OF_MIXER_BIND)
#undef OF_MIXER_BIND
  if (!bound) {
    error = library.error();
    return std::nullopt;
  }
  return table;
}

const MixerLibrary* mixerLibrary(std::string& error) {
  static std::string failure;
  // Loading writes into failure, so failure is declared first; a failed load is not tried again.
  static const std::optional<MixerLibrary> loaded = loadMixerLibrary(kMixerSoname, failure);
  if (!loaded) error = failure;
  return loaded ? &*loaded : nullptr;
}

}  // namespace of::sdl
