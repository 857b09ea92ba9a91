#pragma once
// The game's sounds mixed into the device's buffer, without a mixing library: sixteen channels,
// each a clip (bytes in the device's format, played once, a number of times more or for ever)
// or the music made as it plays (MusicStream), each at its own volume (0-128).
//
// The mixing rule is the one the game's sound was first mixed by: the buffer starts as the
// device's silence, then each playing channel, lowest first, is added into it by
// SDL_MixAudioFormat at the channel's volume (SDL's own sum: each sample scaled by volume / 128
// and added with the format's clipping). A new sound takes the lowest free channel. A channel
// the music plays on is given the music's next bytes whether or not it is heard (at volume 0 the
// tune goes on where it is).
//
// Not locked itself: the device's callback calls mix() under the device's lock, and the player
// takes that lock around every other call.
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sdl/device_samples.h"

namespace of::sdl {

class MusicStream;

class ChannelMixer {
 public:
  static constexpr int kChannels = 16;
  static constexpr int kMaxVolume = SDL_MIX_MAXVOLUME;
  // Loops: plays once and again for ever.
  static constexpr int kForever = -1;

  // A sound started on a channel; `serial` tells it from a later sound on the same channel.
  struct Voice {
    int channel = -1;
    uint64_t serial = 0;
    bool started() const { return channel >= 0; }
  };

  ChannelMixer(const DeviceFormat& device, Uint8 silence);
  ~ChannelMixer();
  ChannelMixer(const ChannelMixer&) = delete;
  ChannelMixer& operator=(const ChannelMixer&) = delete;

  // Starts a clip (held by the caller while it plays) on the lowest free channel, heard 1 + loops
  // times (kForever: until halted). Not started (channel -1) when every channel is busy or the
  // clip is empty.
  Voice playClip(const std::vector<Uint8>& clip, int loops, int volume);
  // Starts the music from its start: `bytes` of it (whole loops of the tune), or for ever with 0.
  Voice playStream(std::unique_ptr<MusicStream> stream, size_t bytes, int volume);
  // Whether that sound still plays (it has not ended, been halted or been replaced).
  bool playing(const Voice& v) const;
  void halt(const Voice& v);
  // Clamped to 0-128.
  void setVolume(const Voice& v, int volume);
  // The volume of each channel playing, lowest channel first.
  std::vector<int> playingVolumes() const;

  // Fills `out` with the next `bytes` of the mix (whole frames).
  void mix(Uint8* out, size_t bytes);

 private:
  struct Channel {
    const std::vector<Uint8>* clip = nullptr;
    std::unique_ptr<MusicStream> stream;
    size_t at = 0;         // bytes of the clip or of this pass of the stream already heard
    size_t length = 0;     // the clip's bytes, or the stream's (0: for ever)
    int loopsLeft = 0;     // passes after this one; kForever: no end
    int volume = kMaxVolume;
    uint64_t serial = 0;
    bool busy = false;
  };
  int freeChannel() const;
  Voice start(int channel, int volume);
  void mixChannel(Channel& c, Uint8* out, size_t bytes);
  void end(Channel& c);
  DeviceFormat device_;
  Uint8 silence_;
  std::array<Channel, kChannels> channels_;
  std::vector<Uint8> streamed_;  // the music's bytes for the buffer being mixed
  uint64_t nextSerial_ = 1;
};

}  // namespace of::sdl
