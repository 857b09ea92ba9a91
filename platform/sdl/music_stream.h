#pragma once
// The music loop played while it is made, so only the half second being heard is held (the whole
// loop in the device's format is 2.8 MB). The mixer asks the stream for the music's next bytes,
// piece by piece, in the device's format. The pieces are the ones the loop has always been made
// of (half a second each, from its start), made and converted the same way, so every byte heard
// is the byte the whole loop held.
//
// fill() runs in the device's callback (the audio thread, or the browser's audio callback): a
// piece costs about a millisecond once every half second of sound.
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/device_samples.h"
#include "platform/sdl/music_synthesis.h"

namespace of::sdl {

class MusicStream {
 public:
  explicit MusicStream(const DeviceFormat& device);

  // Writes the next `bytes` of the loop (whole frames), from its start on the first call and
  // round again from the start after its end.
  void fill(Uint8* out, size_t bytes);
  size_t pieceSamples() const { return static_cast<size_t>(device_.rate / 2); }
  // The bytes of one pass of the loop in that format.
  static size_t loopBytes(const DeviceFormat& device);

 private:
  void makeNextPiece();
  DeviceFormat device_;
  MusicSynthesis synthesis_;
  std::vector<Uint8> piece_;  // the piece being heard, in the device's format
  size_t played_ = 0;         // its bytes already written
};

}  // namespace of::sdl
