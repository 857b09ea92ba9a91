#include "platform/sdl/device_samples.h"

#include <algorithm>
#include <cstring>

namespace of::sdl {

void appendInDeviceFormat(const float* mono, size_t count, const DeviceFormat& device, std::vector<Uint8>& out) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, device.rate, device.format, static_cast<Uint8>(device.channels),
                        device.rate) < 0)
    return;
  // Same rate in and out: a few thousand samples at a time keep the work buffer small.
  constexpr size_t kStep = 4096;
  std::vector<Uint8> work(kStep * sizeof(float) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  for (size_t from = 0; from < count; from += kStep) {
    size_t n = std::min(kStep, count - from);
    cvt.len = static_cast<int>(n * sizeof(float));
    std::memcpy(work.data(), mono + from, static_cast<size_t>(cvt.len));
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return;
    out.insert(out.end(), work.begin(), work.begin() + (cvt.needed ? cvt.len_cvt : cvt.len));
  }
}

}  // namespace of::sdl
