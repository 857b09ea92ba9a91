// The game's mixer on its own, a buffer at a time: which channel a sound takes, how long it
// plays, loops, volumes, and the music moving on unheard.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/sdl/channel_mixer.h"
#include "platform/sdl/music_stream.h"

namespace {

using of::sdl::ChannelMixer;
using of::sdl::DeviceFormat;

const DeviceFormat kStereo{44100, AUDIO_S16SYS, 2};

std::vector<Uint8> bytesOf(const std::vector<Sint16>& samples) {
  const auto* p = reinterpret_cast<const Uint8*>(samples.data());
  return {p, p + samples.size() * sizeof(Sint16)};
}

std::vector<Sint16> mixFrames(ChannelMixer& m, size_t frames) {
  std::vector<Sint16> out(frames * 2);
  m.mix(reinterpret_cast<Uint8*>(out.data()), out.size() * sizeof(Sint16));
  return out;
}

// A clip plays its passes, scaled by volume / 128 (rounded towards zero, as SDL scales), then
// the channel is silent and free again.
TEST(ChannelMixer, PlaysAClipItsPassesAtItsVolume) {
  std::vector<Uint8> clip = bytesOf({1000, -1000, -2001, 2001, 3000, -3000});  // three stereo frames
  struct Case {
    int loops, volume;
    std::vector<Sint16> heard;  // the first 10 frames, left channel (the right is its negative)
  } cases[] = {
      {0, 128, {1000, -2001, 3000, 0, 0, 0, 0, 0, 0, 0}},
      {2, 64, {500, -1000, 1500, 500, -1000, 1500, 500, -1000, 1500, 0}},
      {ChannelMixer::kForever, 300, {1000, -2001, 3000, 1000, -2001, 3000, 1000, -2001, 3000, 1000}},  // 128 at most
      {0, -5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ChannelMixer m(kStereo, 0);
    ChannelMixer::Voice v = m.playClip(clip, c.loops, c.volume);
    ASSERT_TRUE(m.playing(v));
    std::vector<Sint16> out = mixFrames(m, 10);
    for (size_t f = 0; f < 10; ++f) {
      EXPECT_EQ(out[2 * f], c.heard[f]) << "loops " << c.loops << ", frame " << f;
      EXPECT_EQ(out[2 * f + 1], -out[2 * f]) << "loops " << c.loops << ", frame " << f;
    }
    EXPECT_EQ(m.playing(v), c.loops == ChannelMixer::kForever) << "loops " << c.loops;
  }
}

// Sixteen sounds at once, each on the lowest free channel; a sound that ended or was halted
// frees its channel, and a new sound there is not the old one.
TEST(ChannelMixer, ChannelsAreTakenLowestFirstAndTheOldSoundIsNotTheNew) {
  ChannelMixer m(kStereo, 0);
  std::vector<Uint8> clip = bytesOf({100, 100, 100, 100});  // two stereo frames
  std::vector<ChannelMixer::Voice> voices;
  for (int i = 0; i < ChannelMixer::kChannels; ++i) {
    voices.push_back(m.playClip(clip, ChannelMixer::kForever, 128));
    EXPECT_EQ(voices.back().channel, i);
  }
  EXPECT_FALSE(m.playClip(clip, 0, 128).started()) << "every channel is busy";
  m.halt(voices[3]);
  EXPECT_FALSE(m.playing(voices[3]));
  ChannelMixer::Voice next = m.playClip(clip, 0, 128);
  EXPECT_EQ(next.channel, 3);
  EXPECT_FALSE(m.playing(voices[3])) << "the channel's new sound is not the halted one";
  m.halt(voices[3]);  // halting what is gone leaves the new sound alone
  m.setVolume(voices[3], 0);
  EXPECT_TRUE(m.playing(next));
  EXPECT_EQ(m.playingVolumes()[3], 128);
  // Sixteen loud sounds add up past the format's range and stop at its limit.
  std::vector<Sint16> out = mixFrames(m, 2);
  EXPECT_EQ(out[0], 16 * 100);
  std::vector<Uint8> loud = bytesOf({30000, 30000});
  ChannelMixer two(kStereo, 0);
  two.playClip(loud, 0, 128);
  two.playClip(loud, 0, 128);
  EXPECT_EQ(mixFrames(two, 1)[0], 32767);
}

// An empty clip is not started.
TEST(ChannelMixer, AnEmptyClipIsNotStarted) {
  ChannelMixer m(kStereo, 0);
  EXPECT_FALSE(m.playClip({}, 0, 128).started());
  EXPECT_TRUE(m.playingVolumes().empty());
}

// At volume 0 the music is not heard but goes on: turned up again, it is where it would have
// been, not back at its start. Played once, it ends after one pass of its loop.
TEST(ChannelMixer, TheMusicGoesOnUnheardAndEndsAfterOnePass) {
  const size_t frames = 1024;
  ChannelMixer heard(kStereo, 0), muted(kStereo, 0);
  heard.playStream(std::make_unique<of::sdl::MusicStream>(kStereo), 0, 128);
  ChannelMixer::Voice v = muted.playStream(std::make_unique<of::sdl::MusicStream>(kStereo), 0, 0);
  for (int b = 0; b < 30; ++b) {
    mixFrames(heard, frames);
    for (Sint16 s : mixFrames(muted, frames)) ASSERT_EQ(s, 0);
  }
  muted.setVolume(v, 128);
  EXPECT_EQ(mixFrames(muted, frames), mixFrames(heard, frames));

  ChannelMixer once(kStereo, 0);
  const size_t loop = of::sdl::MusicStream::loopBytes(kStereo);
  ChannelMixer::Voice o = once.playStream(std::make_unique<of::sdl::MusicStream>(kStereo), loop, 128);
  std::vector<Uint8> buffer(loop - 4);  // all but the last frame
  once.mix(buffer.data(), buffer.size());
  EXPECT_TRUE(once.playing(o));
  once.mix(buffer.data(), 8);
  EXPECT_FALSE(once.playing(o)) << "the loop played once has ended";
  EXPECT_EQ(buffer[4], 0) << "silence after its end";
}

}  // namespace
