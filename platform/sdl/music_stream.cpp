/*
 * Fills the caller's buffer from a converted piece of the loop, making the next piece whenever the
 * current one runs out.
 */
#include "platform/sdl/music_stream.h"

#include <algorithm>
#include <cstring>

namespace of::sdl {

MusicStream::MusicStream(const DeviceFormat& device) : device_(device), synthesis_(device.rate) {
  piece_.reserve(pieceSamples() * device_.bytesPerFrame());
}

void MusicStream::makeNextPiece() {
  // A finished synthesis would advance by no samples and leave the piece empty, so it restarts
  // first.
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
      if (piece_.empty()) return;  // the conversion failed: the rest is silence
    }
    size_t n = std::min(bytes, piece_.size() - played_);
    std::memcpy(out, piece_.data() + played_, n);
    played_ += n;
    out += n;
    bytes -= n;
  }
}

size_t MusicStream::loopBytes(const DeviceFormat& device) {
  // At 44100 Hz and 4 bytes a frame this is 16 * 44100 * 4 = 2,822,400 bytes.
  return static_cast<size_t>(MusicSynthesis::kLengthSeconds * device.rate) * device.bytesPerFrame();
}

}  // namespace of::sdl
