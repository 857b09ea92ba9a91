#pragma once
// The SDL_mixer functions the game calls, as one table. On the desktop SDL_mixer is not linked:
// the sound device opens after the first frame, and only then is the library loaded (a late
// library), so its many format libraries cost start-up nothing. In the browser it is linked in
// and the table holds the linked functions.
#include <SDL_mixer.h>

#include <optional>
#include <string>

namespace of::sdl {

// Debian's name for the library (package libsdl2-mixer-2.0-0).
inline constexpr const char* kMixerSoname = "libSDL2_mixer-2.0.so.0";

// Each entry: the table's field and the SDL_mixer function it holds.
#define OF_MIXER_FUNCTIONS(X)               \
  X(openAudio, Mix_OpenAudio)               \
  X(closeAudio, Mix_CloseAudio)             \
  X(querySpec, Mix_QuerySpec)               \
  X(allocateChannels, Mix_AllocateChannels) \
  X(quickLoadRaw, Mix_QuickLoad_RAW)        \
  X(freeChunk, Mix_FreeChunk)               \
  X(playChannel, Mix_PlayChannel)           \
  X(haltChannel, Mix_HaltChannel)           \
  X(playing, Mix_Playing)                   \
  X(getChunk, Mix_GetChunk)                 \
  X(volume, Mix_Volume)                     \
  X(registerEffect, Mix_RegisterEffect)

struct MixerLibrary {
#define OF_MIXER_FIELD(field, function) decltype(&function) field = nullptr;
  OF_MIXER_FUNCTIONS(OF_MIXER_FIELD)
#undef OF_MIXER_FIELD
};

// The table, the library loaded on the first call; nullptr and error set (the library named and
// why) when it cannot be had, on this and every later call.
const MixerLibrary* mixerLibrary(std::string& error);
// Loads a table from the library of that soname (desktop; mixerLibrary uses Debian's).
std::optional<MixerLibrary> loadMixerLibrary(const char* soname, std::string& error);

}  // namespace of::sdl
