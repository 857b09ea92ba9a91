#pragma once
// The music loop played while it is made, so only the half second being heard is held (the whole
// loop in the device's format is 2.8 MB). The mixer plays a short silent loop on the music's
// channel; an effect on that channel writes the music over it, piece by piece, in the device's
// format. The pieces are the ones the loop has always been made of (half a second each, from its
// start), made and converted the same way, so every byte heard is the byte the whole loop held.
//
// The effect runs in the mixer's callback (the audio thread, or the browser's audio callback): a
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

  // A Mix_EffectFunc_t and Mix_EffectDone_t over a stream made with new: the stream is deleted
  // when the mixer lets go of the effect (the channel halted, the device closed).
  static void effect(int channel, void* stream, int bytes, void* self);
  static void done(int channel, void* self);

 private:
  void makeNextPiece();
  DeviceFormat device_;
  MusicSynthesis synthesis_;
  std::vector<Uint8> piece_;  // the piece being heard, in the device's format
  size_t played_ = 0;         // its bytes already written
};

// A short silent loop for the music's channel to play under the effect, in the device's format;
// its length divides the music's, so music played once is this played silentRepeats() times.
std::vector<Uint8> silentLoop(const DeviceFormat& device);
int silentRepeats(const DeviceFormat& device);

}  // namespace of::sdl
