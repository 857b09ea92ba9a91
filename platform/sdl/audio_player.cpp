/*
 * Turns the play and stop counters of the scene's audio sources into voices on an SDL device. Once
 * the device is open, each update makes at most one pending clip, then walks the scene, compares
 * each source's counters with those remembered from the last update, and starts, stops or
 * re-levels its voice. Sources not met in the walk are halted and forgotten. The mixer is shared
 * with SDL's audio callback, so once the device runs, the frame's side enters it only under the
 * device lock. Without a device, updates do nothing.
 */
#include "platform/sdl/audio_player.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/sdl/music_stream.h"
#include "platform/sdl/sound_synth.h"

namespace of::sdl {

namespace {
// The device's lock held for one call into the mixer, which the callback reads under it.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};
}  // namespace

// The device must close before the mixer goes, because the callback uses the mixer without a null
// check. A failed open leaves device_ at 0 and has already undone its own SDL start, so there is
// nothing to release.
AudioPlayer::~AudioPlayer() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // the callback has stopped once this returns
  mixer_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioPlayer::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "orbitfling: no sound device (%s); playing silently\n", SDL_GetError());
    return false;
  }
  // CD quality in 1024-frame buffers (23 ms); the device may choose its own rate and channels,
  // and the clips are then made in those.
  SDL_AudioSpec want{};
  want.freq = 44100;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &AudioPlayer::feed;
  want.userdata = this;
  SDL_AudioSpec have{};
  // Only rate and channel count may differ from the request; the samples stay 16-bit because a
  // format change is not allowed here.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                                 SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (device == 0) {
    std::fprintf(stderr, "orbitfling: no sound device (%s); playing silently\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  format_ = {have.freq, have.format, have.channels};
  mixer_ = std::make_unique<ChannelMixer>(format_, have.silence);
  device_ = device;
  // SDL opens a device paused, so the callback first runs here, when the mixer already exists.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void AudioPlayer::feed(void* self, Uint8* out, int bytes) {
  if (bytes > 0) static_cast<AudioPlayer*>(self)->mixer_->mix(out, static_cast<size_t>(bytes));
}

void AudioPlayer::makeShortClip(const std::string& name) {
  std::vector<Uint8>& bytes = clips_[name];
  // A clip made early on demand is kept, so its later turn in the queue costs nothing and bytes
  // being heard are not rewritten.
  if (!bytes.empty()) return;
  std::vector<float> mono = synthesise(name, format_.rate);
  appendInDeviceFormat(mono.data(), mono.size(), format_, bytes);
}

void AudioPlayer::makeNextPiece() {
  const auto& names = clipNames();
  while (nextShortClip_ < names.size() && names[nextShortClip_] == "music") ++nextShortClip_;
  if (nextShortClip_ < names.size()) makeShortClip(names[nextShortClip_++]);
}

bool AudioPlayer::clipsReady() const { return device_ && nextShortClip_ >= clipNames().size(); }

// The device test ends the loop when there is no device, since clipsReady() is then false for
// ever.
void AudioPlayer::finishClips() {
  while (device_ && !clipsReady()) makeNextPiece();
}

std::vector<int> AudioPlayer::playingVolumes() const {
  if (!device_) return {};
  DeviceLock lock(device_);
  return mixer_->playingVolumes();
}

void AudioPlayer::update(World& world) {
  if (!device_) return;
  if (!clipsReady()) makeNextPiece();
  for (auto& [k, p] : sources_) p.seen = false;
  for (SceneObject* o : world.sceneOrder()) {
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i) {
      auto* src = dynamic_cast<AudioSource*>(comps[i].get());
      if (!src) continue;
      // The generation tells a new object from an old one that had the same index; the slot
      // separates several sources on one object.
      auto key = std::make_tuple(o->id().index, o->id().generation, static_cast<int>(i));
      bool fresh = !sources_.count(key);
      Playing& p = sources_[key];
      p.seen = true;
      // Counting from 0 lets a request made before the first update be heard: playRequests() of 1
      // differs from 0 and starts the sound.
      if (fresh) p.plays = p.stops = 0;
      if (!o->activeInHierarchy()) {  // an inactive source is silent
        if (p.voice.started()) {
          DeviceLock lock(device_);
          mixer_->halt(p.voice);
        }
        p.voice = {};
        // Requests made while inactive are marked as handled, so they do not sound when the object
        // is activated.
        p.plays = src->playRequests();
        p.stops = src->stopRequests();
        continue;
      }
      // Stops are handled before plays, so a source with both since the last update ends its old
      // voice and starts anew. Counters are compared, not subtracted: three plays between updates
      // start one sound.
      if (src->stopRequests() != p.stops) {
        p.stops = src->stopRequests();
        if (p.voice.started()) {
          DeviceLock lock(device_);
          mixer_->halt(p.voice);
        }
        p.voice = {};
      }
      // The player's sound and music switches: a muted source plays on at volume 0.
      int volume = static_cast<int>(world.audioMix().gainOf(*src) * ChannelMixer::kMaxVolume);
      if (src->playRequests() != p.plays) {
        p.plays = src->playRequests();
        bool music = src->clip == "music";
        const auto& names = clipNames();
        bool known = std::find(names.begin(), names.end(), src->clip) != names.end();
        // Synthesis runs before the lock is taken, so the callback does not wait for it.
        if (known && !music) makeShortClip(src->clip);  // an effect is wanted now
        auto clip = clips_.find(src->clip);
        if (!known || (!music && (clip == clips_.end() || clip->second.empty()))) {
          if (!unknownSaid_[src->clip])
            world.log().error(o->path() + ": AudioSource clip \"" + src->clip +
                              "\" is not one of music, hit, miss, whoosh, click");
          unknownSaid_[src->clip] = true;
          continue;
        }
        // The music from its start: one pass of the loop, or round for ever.
        std::unique_ptr<MusicStream> stream = music ? std::make_unique<MusicStream>(format_) : nullptr;
        DeviceLock lock(device_);
        if (p.voice.started()) mixer_->halt(p.voice);
        p.voice = music ? mixer_->playStream(std::move(stream), src->loop ? 0 : MusicStream::loopBytes(format_), volume)
                        : mixer_->playClip(clip->second, src->loop ? ChannelMixer::kForever : 0, volume);
      } else if (p.voice.started()) {
        DeviceLock lock(device_);
        // Asked under the same lock as the volume change, so the callback cannot end the voice in
        // between.
        if (mixer_->playing(p.voice))
          mixer_->setVolume(p.voice, volume);
        else
          p.voice = {};  // it ended
      }
    }
  }
  // Sources destroyed (a scene load) fall silent.
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (!it->second.seen) {
      if (it->second.voice.started()) {
        DeviceLock lock(device_);
        mixer_->halt(it->second.voice);
      }
      it = sources_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace of::sdl
