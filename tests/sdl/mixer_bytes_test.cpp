// The game's own mixer hands the device the same bytes SDL_mixer did for the same sounds: the
// same clips and the music started, stopped and turned up and down at the same buffers. SDL_mixer
// is no longer part of the game; where its library is still on the machine it is loaded here, as
// the game once used it (raw chunks on sixteen channels, the music written by an effect over a
// silent chunk), and both mixes are compared byte for byte. Without it there is nothing to
// compare against and the test is skipped.
#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/channel_mixer.h"
#include "platform/sdl/device_samples.h"
#include "platform/sdl/late_library.h"
#include "platform/sdl/music_stream.h"
#include "platform/sdl/music_synthesis.h"
#include "platform/sdl/sound_synth.h"

namespace {

using of::sdl::ChannelMixer;
using of::sdl::DeviceFormat;
using of::sdl::MusicStream;

// The few SDL_mixer 2.6 functions the comparison calls (its chunks are handled by pointer only).
struct Chunk;
struct SdlMixer {
  int (*openAudio)(int, Uint16, int, int) = nullptr;
  void (*closeAudio)() = nullptr;
  int (*querySpec)(int*, Uint16*, int*) = nullptr;
  int (*allocateChannels)(int) = nullptr;
  Chunk* (*quickLoadRaw)(Uint8*, Uint32) = nullptr;
  void (*freeChunk)(Chunk*) = nullptr;
  int (*playChannel)(int, Chunk*, int) = nullptr;
  int (*haltChannel)(int) = nullptr;
  int (*volume)(int, int) = nullptr;
  int (*registerEffect)(int, void (*)(int, void*, int, void*), void (*)(int, void*), void*) = nullptr;
  void (*setPostMix)(void (*)(void*, Uint8*, int), void*) = nullptr;
};

enum class Do { Play, Halt, Volume };
struct Event {
  int buffer;  // applied before this buffer is mixed
  Do what;
  int id;                 // the sound the event is about
  std::string clip = "";  // Play: "music" or a short clip
  int loops = 0;          // Play: passes after the first (-1: for ever)
  int volume = 128;       // Play and Volume
};

// Overlapping effects at full volume (so sums clip), a looping click, the looping music turned
// down to nothing and up again, a channel freed and taken again, and the music played once to
// its end.
const std::vector<Event> kTimeline = {
    {0, Do::Play, 0, "music", -1, 64},  {0, Do::Play, 1, "hit", 0, 128},    {2, Do::Play, 2, "whoosh", 0, 128},
    {2, Do::Play, 3, "hit", 0, 128},    {2, Do::Play, 9, "hit", 0, 128},    {2, Do::Play, 10, "hit", 0, 128},
    {2, Do::Play, 11, "miss", 0, 128},  {5, Do::Play, 4, "click", 3, 90},   {10, Do::Volume, 0, "", 0, 0},
    {20, Do::Volume, 0, "", 0, 128},    {20, Do::Halt, 2},                  {25, Do::Play, 5, "miss", 0, 100},
    {40, Do::Play, 6, "music", 0, 128}, {60, Do::Halt, 0},                  {61, Do::Play, 7, "hit", 0, 110},
    {80, Do::Volume, 6, "", 0, 30},     {90, Do::Play, 8, "whoosh", -1, 128}, {700, Do::Volume, 6, "", 0, 128},
};
constexpr int kBuffers = 760;  // the music played once ends at about buffer 729

std::map<std::string, std::vector<Uint8>> makeClips(const DeviceFormat& d) {
  std::map<std::string, std::vector<Uint8>> clips;
  for (const std::string& name : of::sdl::clipNames()) {
    if (name == "music") continue;
    std::vector<float> mono = of::sdl::synthesise(name, d.rate);
    of::sdl::appendInDeviceFormat(mono.data(), mono.size(), d, clips[name]);
  }
  return clips;
}

// SDL_mixer's side, run from its post-mix hook on the audio thread: each call records the buffer
// just mixed and applies the next buffer's events.
struct Recording {
  const SdlMixer* mix = nullptr;
  DeviceFormat device;
  std::map<std::string, Chunk*> chunks;
  Chunk* silence = nullptr;
  int silentRepeats = 0;
  std::map<int, int> channelOf;
  int calls = 0;
  int bufferBytes = 0;
  std::vector<Uint8> heard;
  std::atomic<bool> done{false};
};

void musicEffect(int, void* stream, int bytes, void* self) {
  static_cast<MusicStream*>(self)->fill(static_cast<Uint8*>(stream), static_cast<size_t>(bytes));
}
void musicDone(int, void* self) { delete static_cast<MusicStream*>(self); }

void postMix(void* self, Uint8* stream, int bytes) {
  auto& r = *static_cast<Recording*>(self);
  if (r.done) return;
  int next = r.calls++;
  if (next > 0) {  // the first call mixed nothing of ours
    if (r.bufferBytes == 0) r.bufferBytes = bytes;
    r.heard.insert(r.heard.end(), stream, stream + bytes);
    if (next == kBuffers) {
      r.done = true;
      return;
    }
  }
  for (const Event& e : kTimeline) {
    if (e.buffer != next) continue;
    if (e.what == Do::Play) {
      bool music = e.clip == "music";
      int loops = music ? (e.loops < 0 ? -1 : r.silentRepeats - 1) : e.loops;
      int channel = r.mix->playChannel(-1, music ? r.silence : r.chunks[e.clip], loops);
      r.channelOf[e.id] = channel;
      if (channel >= 0 && music) r.mix->registerEffect(channel, musicEffect, musicDone, new MusicStream(r.device));
      if (channel >= 0) r.mix->volume(channel, e.volume);
    } else if (e.what == Do::Halt) {
      r.mix->haltChannel(r.channelOf[e.id]);
    } else {
      r.mix->volume(r.channelOf[e.id], e.volume);
    }
  }
}

// The largest length of at most 2048 frames that divides the music's loop: the silent chunk the
// music's effect was written over.
size_t silentFrames(int rate) {
  const size_t total = static_cast<size_t>(of::sdl::MusicSynthesis::kLengthSeconds * rate);
  size_t frames = std::min<size_t>(2048, total);
  while (frames > 1 && total % frames != 0) --frames;
  return frames;
}

TEST(MixerBytes, AreSdlMixersForTheSameSounds) {
  of::sdl::LateLibrary library("libSDL2_mixer-2.0.so.0");
  if (!library.isOpen()) GTEST_SKIP() << library.error() << ": nothing to compare against";
  SdlMixer m;
  bool bound = library.bind(m.openAudio, "Mix_OpenAudio") && library.bind(m.closeAudio, "Mix_CloseAudio") &&
               library.bind(m.querySpec, "Mix_QuerySpec") && library.bind(m.allocateChannels, "Mix_AllocateChannels") &&
               library.bind(m.quickLoadRaw, "Mix_QuickLoad_RAW") && library.bind(m.freeChunk, "Mix_FreeChunk") &&
               library.bind(m.playChannel, "Mix_PlayChannel") && library.bind(m.haltChannel, "Mix_HaltChannel") &&
               library.bind(m.volume, "Mix_Volume") && library.bind(m.registerEffect, "Mix_RegisterEffect") &&
               library.bind(m.setPostMix, "Mix_SetPostMix");
  if (!bound) GTEST_SKIP() << library.error() << ": an SDL_mixer older than 2.6";

  // SDL's file device at no delay: the buffers come as fast as they are mixed, none lost.
  SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
  SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_AUDIO), 0) << SDL_GetError();
  Recording r;
  r.mix = &m;
  ASSERT_EQ(m.openAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << SDL_GetError();
  int rate = 0, channels = 0;
  Uint16 format = 0;
  m.querySpec(&rate, &format, &channels);
  r.device = {rate, format, channels};
  m.allocateChannels(ChannelMixer::kChannels);
  auto clips = makeClips(r.device);
  for (auto& [name, bytes] : clips) r.chunks[name] = m.quickLoadRaw(bytes.data(), static_cast<Uint32>(bytes.size()));
  std::vector<float> zeros(silentFrames(rate), 0.0f);
  std::vector<Uint8> silence;
  of::sdl::appendInDeviceFormat(zeros.data(), zeros.size(), r.device, silence);
  r.silence = m.quickLoadRaw(silence.data(), static_cast<Uint32>(silence.size()));
  r.silentRepeats = static_cast<int>(of::sdl::MusicSynthesis::kLengthSeconds * rate / static_cast<double>(zeros.size()));
  m.setPostMix(postMix, &r);
  for (int waited = 0; waited < 60000 && !r.done; waited += 5) SDL_Delay(5);
  m.setPostMix(nullptr, nullptr);
  m.haltChannel(-1);
  for (auto& [name, chunk] : r.chunks) m.freeChunk(chunk);
  m.freeChunk(r.silence);
  m.closeAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(r.done) << "SDL_mixer's device stopped before the timeline's end";

  // Ours, over the same buffers.
  ChannelMixer ours(r.device, 0);
  std::map<int, ChannelMixer::Voice> voiceOf;
  std::vector<Uint8> heard(r.heard.size());
  const size_t step = static_cast<size_t>(r.bufferBytes);
  ASSERT_EQ(heard.size(), step * kBuffers);
  for (int b = 0; b < kBuffers; ++b) {
    for (const Event& e : kTimeline) {
      if (e.buffer != b) continue;
      if (e.what == Do::Play)
        voiceOf[e.id] = e.clip == "music"
                            ? ours.playStream(std::make_unique<MusicStream>(r.device),
                                              e.loops < 0 ? 0 : MusicStream::loopBytes(r.device), e.volume)
                            : ours.playClip(clips[e.clip], e.loops, e.volume);
      else if (e.what == Do::Halt)
        ours.halt(voiceOf[e.id]);
      else
        ours.setVolume(voiceOf[e.id], e.volume);
    }
    ours.mix(heard.data() + step * static_cast<size_t>(b), step);
  }

  size_t clipped = 0, first = heard.size();
  for (size_t i = 0; i < heard.size(); ++i)
    if (heard[i] != r.heard[i] && first == heard.size()) first = i;
  if (format == AUDIO_S16SYS) {
    const auto* s = reinterpret_cast<const Sint16*>(heard.data());
    for (size_t i = 0; i < heard.size() / 2; ++i) clipped += s[i] == 32767 || s[i] == -32768;
  }
  EXPECT_EQ(first, heard.size()) << "the mixes part at byte " << first << " (buffer " << first / step << ")";
  if (format == AUDIO_S16SYS) {
    EXPECT_GT(clipped, 0u) << "the loud overlap should clip, to compare the sums' limits";
  }
  EXPECT_EQ(ours.playingVolumes(), std::vector<int>{128}) << "only the looping whoosh plays on: the music played once has ended";
}

}  // namespace
