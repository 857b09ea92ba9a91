#pragma once
// Synthesised sound (mono floats) in the sound device's own format, the bytes the mixer plays.
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace of::sdl {

struct DeviceFormat {
  int rate = 44100;
  Uint16 format = AUDIO_S16SYS;
  int channels = 2;
  size_t bytesPerFrame() const { return SDL_AUDIO_BITSIZE(format) / 8 * static_cast<size_t>(channels); }
};

// Appends `count` mono samples to `out`, each repeated into every channel. The conversion goes
// sample by sample, so samples converted in pieces give the same bytes as converted at once.
void appendInDeviceFormat(const float* mono, size_t count, const DeviceFormat& device, std::vector<Uint8>& out);

}  // namespace of::sdl
