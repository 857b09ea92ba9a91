#include "platform/sdl/music_stream.h"

#include <algorithm>
#include <cstring>

namespace of::sdl {

MusicStream::MusicStream(const DeviceFormat& device) : device_(device), synthesis_(device.rate) {
  piece_.reserve(pieceSamples() * device_.bytesPerFrame());
}

void MusicStream::makeNextPiece() {
  if (synthesis_.finished()) synthesis_.restart();
  synthesis_.advance(pieceSamples());
  piece_.clear();
  appendInDeviceFormat(synthesis_.piece().data(), synthesis_.piece().size(), device_, piece_);
  played_ = 0;
}

void MusicStream::fill(Uint8* out, size_t bytes) {
  while (bytes > 0) {
    if (played_ >= piece_.size()) {
      makeNextPiece();
      if (piece_.empty()) return;  // the conversion failed: the silent loop under it is heard
    }
    size_t n = std::min(bytes, piece_.size() - played_);
    std::memcpy(out, piece_.data() + played_, n);
    played_ += n;
    out += n;
    bytes -= n;
  }
}

void MusicStream::effect(int, void* stream, int bytes, void* self) {
  if (bytes > 0) static_cast<MusicStream*>(self)->fill(static_cast<Uint8*>(stream), static_cast<size_t>(bytes));
}

void MusicStream::done(int, void* self) { delete static_cast<MusicStream*>(self); }

namespace {
size_t loopFrames(int rate) { return static_cast<size_t>(MusicSynthesis::kLengthSeconds * rate); }

// The largest length of at most 2048 frames that divides the loop's.
size_t silentFrames(int rate) {
  const size_t total = loopFrames(rate);
  size_t frames = std::min<size_t>(2048, total);
  while (frames > 1 && total % frames != 0) --frames;
  return std::max<size_t>(frames, 1);
}
}  // namespace

int silentRepeats(const DeviceFormat& device) {
  return static_cast<int>(loopFrames(device.rate) / silentFrames(device.rate));
}

std::vector<Uint8> silentLoop(const DeviceFormat& device) {
  std::vector<float> zeros(silentFrames(device.rate), 0.0f);
  std::vector<Uint8> out;
  appendInDeviceFormat(zeros.data(), zeros.size(), device, out);
  return out;
}

}  // namespace of::sdl
