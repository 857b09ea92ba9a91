#pragma once
// Plays what the scene's AudioSources ask for through SDL_mixer. The clips are synthesised after
// the window shows its first frame: each update makes one short clip and the next piece of the
// music loop, so no frame waits long; a sound effect asked for early is made on the spot, music
// asked for early starts once its loop is whole (about half a second in). Without a sound device,
// or without SDL_mixer (loaded only when the device opens, see mixer_library.h), the game goes on
// silently (said once).
#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <tuple>
#include <string>
#include <vector>

#include "platform/core/ref.h"
#include "platform/sdl/mixer_library.h"
#include "platform/sdl/music_synthesis.h"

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
  // Once per frame: makes the next piece of the clips, starts requested sounds, silences
  // sources that went away.
  void update(World& world);
  // True once every clip, music included, is made.
  bool clipsReady() const;
  // Makes what is left of the clips now (tests; a caller that may block).
  void finishClips();
  // Music samples made per update: half a second of sound, about a millisecond of work.
  size_t musicPieceSamples() const { return static_cast<size_t>(rate_ / 2); }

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
  // The device's format, for converting what the synthesiser makes.
  void convertInto(const float* mono, size_t count, std::vector<Uint8>& out) const;
  void makeShortClip(const std::string& name);
  void makeNextPiece();
  bool open_ = false;
  const MixerLibrary* mix_ = nullptr;  // SDL_mixer, loaded when the device first opens
  int rate_ = 44100, channels_ = 2;
  Uint16 format_ = AUDIO_S16SYS;
  std::unique_ptr<MusicSynthesis> music_;
  size_t nextShortClip_ = 0;
  std::map<std::string, Clip> clips_;
  std::map<std::tuple<uint32_t, uint32_t, int>, Playing> sources_;  // by object id and component slot
  std::map<std::string, bool> unknownSaid_;
};

}  // namespace of::sdl
