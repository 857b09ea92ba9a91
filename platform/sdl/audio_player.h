#pragma once
// Plays what the scene's AudioSources ask for through SDL_mixer, with the clips synthesised
// at start-up. Without a sound device the game goes on silently (said once).
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <tuple>
#include <string>
#include <vector>

#include "platform/core/ref.h"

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

  // Opens the device and makes the clips; false (said once) when there is no device.
  bool open();
  bool isOpen() const { return open_; }
  // Once per frame: starts requested sounds, silences sources that went away.
  void update(World& world);

 private:
  struct Clip {
    std::vector<Uint8> bytes;  // in the device's format; the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  struct Playing {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
    uint32_t plays = 0, stops = 0;
    bool seen = false;
  };
  bool open_ = false;
  std::map<std::string, Clip> clips_;
  std::map<std::tuple<uint32_t, uint32_t, int>, Playing> sources_;  // by object id and component slot
  std::map<std::string, bool> unknownSaid_;
};

}  // namespace of::sdl
