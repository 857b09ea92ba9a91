#include "platform/sdl/audio_player.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/sdl/music_stream.h"
#include "platform/sdl/sound_synth.h"

namespace of::sdl {

AudioPlayer::~AudioPlayer() {
  if (!open_) return;
  mix_->haltChannel(-1);
  for (auto& [name, c] : clips_) mix_->freeChunk(c.chunk);
  mix_->closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioPlayer::open() {
  std::string error;
  mix_ = mixerLibrary(error);
  if (!mix_) {
    std::fprintf(stderr, "orbitfling: %s; playing silently\n", error.c_str());
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || mix_->openAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "orbitfling: no sound device (%s); playing silently\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  mix_->querySpec(&rate_, &format_, &channels_);
  mix_->allocateChannels(16);
  Clip& music = clips_["music"];  // the silence the music's effect writes over
  music.bytes = silentLoop(device());
  if (!music.bytes.empty()) music.chunk = mix_->quickLoadRaw(music.bytes.data(), static_cast<Uint32>(music.bytes.size()));
  open_ = true;
  return true;
}

void AudioPlayer::makeShortClip(const std::string& name) {
  Clip& c = clips_[name];
  if (c.chunk) return;
  std::vector<float> mono = synthesise(name, rate_);
  appendInDeviceFormat(mono.data(), mono.size(), device(), c.bytes);
  if (!c.bytes.empty()) c.chunk = mix_->quickLoadRaw(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
}

void AudioPlayer::makeNextPiece() {
  const auto& names = clipNames();
  while (nextShortClip_ < names.size() && names[nextShortClip_] == "music") ++nextShortClip_;
  if (nextShortClip_ < names.size()) makeShortClip(names[nextShortClip_++]);
}

bool AudioPlayer::clipsReady() const { return open_ && nextShortClip_ >= clipNames().size(); }

void AudioPlayer::finishClips() {
  while (open_ && !clipsReady()) makeNextPiece();
}

void AudioPlayer::update(World& world) {
  if (!open_) return;
  if (!clipsReady()) makeNextPiece();
  for (auto& [k, p] : sources_) p.seen = false;
  for (SceneObject* o : world.sceneOrder()) {
    const auto& comps = o->components();
    for (size_t i = 0; i < comps.size(); ++i) {
      auto* src = dynamic_cast<AudioSource*>(comps[i].get());
      if (!src) continue;
      auto key = std::make_tuple(o->id().index, o->id().generation, static_cast<int>(i));
      bool fresh = !sources_.count(key);
      Playing& p = sources_[key];
      p.seen = true;
      if (fresh) p.plays = p.stops = 0;
      bool ours = p.channel >= 0 && mix_->playing(p.channel) && mix_->getChunk(p.channel) == p.chunk;
      if (!ours) p.channel = -1;
      if (!o->activeInHierarchy()) {  // an inactive source is silent
        if (p.channel >= 0) mix_->haltChannel(p.channel);
        p.channel = -1;
        p.plays = src->playRequests();
        p.stops = src->stopRequests();
        continue;
      }
      if (src->stopRequests() != p.stops) {
        p.stops = src->stopRequests();
        if (p.channel >= 0) mix_->haltChannel(p.channel);
        p.channel = -1;
      }
      // The player's sound and music switches: a muted source plays on at volume 0.
      int volume = static_cast<int>(world.audioMix().gainOf(*src) * MIX_MAX_VOLUME);
      if (src->playRequests() != p.plays) {
        const auto& names = clipNames();
        bool known = std::find(names.begin(), names.end(), src->clip) != names.end();
        if (known) makeShortClip(src->clip);                     // an effect is wanted now
        auto clip = clips_.find(src->clip);
        if (clip == clips_.end() || !clip->second.chunk) {
          if (!unknownSaid_[src->clip])
            world.log().error(o->path() + ": AudioSource clip \"" + src->clip +
                              "\" is not one of music, hit, miss, whoosh, click");
          unknownSaid_[src->clip] = true;
          p.plays = src->playRequests();
          continue;
        }
        p.plays = src->playRequests();
        if (p.channel >= 0) mix_->haltChannel(p.channel);
        p.chunk = clip->second.chunk;
        bool music = src->clip == "music";
        p.channel = mix_->playChannel(-1, p.chunk, src->loop ? -1 : music ? silentRepeats(device()) - 1 : 0);
        if (p.channel >= 0 && music) {  // the loop from its start, over the silence
          auto* stream = new MusicStream(device());
          if (!mix_->registerEffect(p.channel, &MusicStream::effect, &MusicStream::done, stream)) delete stream;
        }
      }
      if (p.channel >= 0) mix_->volume(p.channel, volume);
    }
  }
  // Sources destroyed (a scene load) fall silent.
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (!it->second.seen) {
      const Playing& p = it->second;
      if (p.channel >= 0 && mix_->playing(p.channel) && mix_->getChunk(p.channel) == p.chunk) mix_->haltChannel(p.channel);
      it = sources_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace of::sdl
