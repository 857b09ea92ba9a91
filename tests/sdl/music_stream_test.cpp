// The music made as it plays gives the bytes of the whole loop made at once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/device_samples.h"
#include "platform/sdl/music_stream.h"
#include "platform/sdl/music_synthesis.h"

namespace {

using of::sdl::DeviceFormat;

// The loop as a whole: made in half-second pieces from its start and converted piece by piece.
std::vector<Uint8> wholeLoop(const DeviceFormat& device) {
  of::sdl::MusicSynthesis m(device.rate);
  std::vector<Uint8> out;
  while (!m.finished()) {
    m.advance(static_cast<size_t>(device.rate / 2));
    of::sdl::appendInDeviceFormat(m.piece().data(), m.piece().size(), device, out);
  }
  return out;
}

struct Case {
  DeviceFormat device;
  size_t fillFrames;  // frames the mixer asks for at a time
};

class MusicStreamBytes : public ::testing::TestWithParam<Case> {};

// Over a loop and a half, asked for in pieces that never line up with the synthesis's: the same
// bytes, and round again from the start.
TEST_P(MusicStreamBytes, AreTheWholeLoopsAndGoRound) {
  const Case& c = GetParam();
  std::vector<Uint8> loop = wholeLoop(c.device);
  ASSERT_EQ(loop.size(), static_cast<size_t>(16 * c.device.rate) * c.device.bytesPerFrame());
  ASSERT_EQ(of::sdl::MusicStream::loopBytes(c.device), loop.size());
  of::sdl::MusicStream stream(c.device);
  std::vector<Uint8> heard(loop.size() * 3 / 2 + 7 * c.device.bytesPerFrame());
  const size_t step = c.fillFrames * c.device.bytesPerFrame();
  for (size_t at = 0; at < heard.size(); at += step)
    stream.fill(heard.data() + at, std::min(step, heard.size() - at));
  for (size_t i = 0; i < heard.size(); ++i)
    ASSERT_EQ(heard[i], loop[i % loop.size()]) << "byte " << i << " of a loop of " << loop.size();
}

INSTANTIATE_TEST_SUITE_P(Devices, MusicStreamBytes,
                         ::testing::Values(Case{{44100, AUDIO_S16SYS, 2}, 1024}, Case{{44100, AUDIO_S16SYS, 2}, 4093},
                                           Case{{48000, AUDIO_F32SYS, 2}, 1000}, Case{{22050, AUDIO_S16SYS, 1}, 511},
                                           Case{{44100, AUDIO_U8, 6}, 2048}));

// Both channels of a stereo device carry the same samples: the loop is mono.
TEST(MusicStream, StereoChannelsAreTheSame) {
  DeviceFormat stereo{44100, AUDIO_S16SYS, 2};
  of::sdl::MusicStream stream(stereo);
  std::vector<Sint16> frames(2 * 44100);
  stream.fill(reinterpret_cast<Uint8*>(frames.data()), frames.size() * sizeof(Sint16));
  int loudest = 0;
  for (size_t i = 0; i < frames.size(); i += 2) {
    ASSERT_EQ(frames[i], frames[i + 1]) << "frame " << i / 2;
    loudest = std::max(loudest, std::abs(static_cast<int>(frames[i])));
  }
  EXPECT_GT(loudest, 1000) << "the first second is heard";
}

}  // namespace
