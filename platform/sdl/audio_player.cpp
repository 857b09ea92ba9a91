#include "platform/sdl/audio_player.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/core/audio/audio_source.h"
#include "platform/core/world.h"
#include "platform/sdl/sound_synth.h"

namespace of::sdl {

AudioPlayer::~AudioPlayer() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [name, c] : clips_) Mix_FreeChunk(c.chunk);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioPlayer::open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    std::fprintf(stderr, "orbitfling: no sound device (%s); playing silently\n", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  int rate = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&rate, &format, &channels);
  Mix_AllocateChannels(16);
  for (const std::string& name : clipNames()) {
    std::vector<float> mono = synthesise(name, rate);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, rate, format, static_cast<Uint8>(channels), rate) < 0) continue;
    Clip& c = clips_[name];
    cvt.len = static_cast<int>(mono.size() * sizeof(float));
    c.bytes.resize(static_cast<size_t>(cvt.len) * std::max(cvt.len_mult, 1));
    std::memcpy(c.bytes.data(), mono.data(), static_cast<size_t>(cvt.len));
    cvt.buf = c.bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) continue;
    c.bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
  }
  open_ = true;
  return true;
}

void AudioPlayer::update(World& world) {
  if (!open_) return;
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
      bool ours = p.channel >= 0 && Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk;
      if (!ours) p.channel = -1;
      if (!o->activeInHierarchy()) {  // an inactive source is silent
        if (p.channel >= 0) Mix_HaltChannel(p.channel);
        p.channel = -1;
        p.plays = src->playRequests();
        p.stops = src->stopRequests();
        continue;
      }
      if (src->stopRequests() != p.stops) {
        p.stops = src->stopRequests();
        if (p.channel >= 0) Mix_HaltChannel(p.channel);
        p.channel = -1;
      }
      // The player's sound and music switches: a muted source plays on at volume 0.
      int volume = static_cast<int>(world.audioMix().gainOf(*src) * MIX_MAX_VOLUME);
      if (src->playRequests() != p.plays) {
        p.plays = src->playRequests();
        auto clip = clips_.find(src->clip);
        if (clip == clips_.end() || !clip->second.chunk) {
          if (!unknownSaid_[src->clip])
            world.log().error(o->path() + ": AudioSource clip \"" + src->clip +
                              "\" is not one of music, hit, miss, whoosh, click");
          unknownSaid_[src->clip] = true;
          continue;
        }
        if (p.channel >= 0) Mix_HaltChannel(p.channel);
        p.chunk = clip->second.chunk;
        p.channel = Mix_PlayChannel(-1, p.chunk, src->loop ? -1 : 0);
      }
      if (p.channel >= 0) Mix_Volume(p.channel, volume);
    }
  }
  // Sources destroyed (a scene load) fall silent.
  for (auto it = sources_.begin(); it != sources_.end();) {
    if (!it->second.seen) {
      const Playing& p = it->second;
      if (p.channel >= 0 && Mix_Playing(p.channel) && Mix_GetChunk(p.channel) == p.chunk) Mix_HaltChannel(p.channel);
      it = sources_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace of::sdl
