#include "platform/sdl/device_samples.h"

#include <algorithm>
#include <cstring>

namespace of::sdl {

namespace {
// Converts in steps of a few thousand samples, handing each converted step to `take`; false when
// SDL cannot convert or `take` refuses a step.
template <class Take>
bool convertInSteps(const float* mono, size_t count, const DeviceFormat& device, Take take) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, device.rate, device.format, static_cast<Uint8>(device.channels),
                        device.rate) < 0)
    return false;
  // Same rate in and out: a few thousand samples at a time keep the work buffer small.
  constexpr size_t kStep = 4096;
  std::vector<Uint8> work(kStep * sizeof(float) * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  for (size_t from = 0; from < count; from += kStep) {
    size_t n = std::min(kStep, count - from);
    cvt.len = static_cast<int>(n * sizeof(float));
    std::memcpy(work.data(), mono + from, static_cast<size_t>(cvt.len));
    cvt.buf = work.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
    if (!take(work.data(), static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len))) return false;
  }
  return true;
}
}  // namespace

void appendInDeviceFormat(const float* mono, size_t count, const DeviceFormat& device, std::vector<Uint8>& out) {
  convertInSteps(mono, count, device, [&](const Uint8* bytes, size_t n) {
    out.insert(out.end(), bytes, bytes + n);
    return true;
  });
}

bool appendFirstChannel(const float* mono, size_t count, const DeviceFormat& device, std::vector<Uint8>& out) {
  const size_t had = out.size(), frame = device.bytesPerFrame();
  const size_t sample = frame / static_cast<size_t>(std::max(device.channels, 1));
  bool same = convertInSteps(mono, count, device, [&](const Uint8* bytes, size_t n) {
    for (size_t f = 0; f + frame <= n; f += frame) {
      for (size_t k = sample; k < frame; k += sample)
        if (std::memcmp(bytes + f, bytes + f + k, sample) != 0) return false;
      out.insert(out.end(), bytes + f, bytes + f + sample);
    }
    return true;
  });
  if (!same) out.resize(had);
  return same;
}

}  // namespace of::sdl
