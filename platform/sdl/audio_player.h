#pragma once
// Plays what the scene's AudioSources ask for on SDL's own sound device, mixed by the game
// (ChannelMixer): no mixing library, so none of the decoders such a library brings is loaded.
// The short clips are synthesised after the window shows its first frame, one per update, so no
// frame waits long; a sound effect asked for early is made on the spot. The music is made as it
// plays (MusicStream), so it starts at once and only the piece being heard is held. Without a
// sound device the game goes on silently (said once).
#include <SDL.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/channel_mixer.h"
#include "platform/sdl/device_samples.h"

namespace of {
class World;
}

namespace of::sdl {

class AudioPlayer {
 public:
  AudioPlayer() = default;
  ~AudioPlayer();
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Opens the device; false (said once) when there is none.
  bool open();
  bool isOpen() const { return device_ != 0; }
  // Once per frame: makes the next piece of the clips, starts requested sounds, silences
  // sources that went away.
  void update(World& world);
  // True once every short clip is made (the music is always ready: it is made as it plays).
  bool clipsReady() const;
  // Makes what is left of the clips now (tests; a caller that may block).
  void finishClips();
  // The volume (0-128) of each sound playing, lowest channel first (tests, diagnostics).
  std::vector<int> playingVolumes() const;
  // The device's format, for what the synthesiser makes.
  DeviceFormat device() const { return format_; }

 private:
  struct Playing {
    ChannelMixer::Voice voice;
    uint32_t plays = 0, stops = 0;
    bool seen = false;
  };
  // The device's callback: the mix, under the device's lock.
  static void feed(void* self, Uint8* out, int bytes);
  void makeShortClip(const std::string& name);
  void makeNextPiece();
  SDL_AudioDeviceID device_ = 0;
  DeviceFormat format_;
  std::unique_ptr<ChannelMixer> mixer_;
  size_t nextShortClip_ = 0;
  std::map<std::string, std::vector<Uint8>> clips_;  // in the device's format; never changed while heard
  std::map<std::tuple<uint32_t, uint32_t, int>, Playing> sources_;  // by object id and component slot
  std::map<std::string, bool> unknownSaid_;
};

}  // namespace of::sdl
