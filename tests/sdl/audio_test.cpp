// Synthesised clips and the mixer following the scene's audio sources.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <cstdlib>
#include <cmath>

#include "platform/core/audio/audio_source.h"
#include "platform/sdl/audio_player.h"
#include "platform/sdl/channel_mixer.h"
#include "platform/sdl/music_stream.h"
#include "platform/sdl/music_synthesis.h"
#include "platform/sdl/sound_synth.h"
#include "tests/support/test_world.h"

namespace {

TEST(SoundSynth, EveryClipIsAudibleAndInRange) {
  for (const std::string& name : of::sdl::clipNames()) {
    std::vector<float> s = of::sdl::synthesise(name, 44100);
    ASSERT_FALSE(s.empty()) << name;
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.05f) << name;
    EXPECT_LE(peak, 1.0f) << name;
  }
  EXPECT_TRUE(of::sdl::synthesise("trumpet", 44100).empty());
}

TEST(SoundSynth, MusicLoopsWithoutASeam) {
  std::vector<float> s = of::sdl::synthesise("music", 22050);
  ASSERT_GT(s.size(), 22050u * 8);
  float largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
  // The jump from the last sample back to the first is no bigger than an ordinary step.
  EXPECT_LE(std::fabs(s.front() - s.back()), largestStep);
}

// The music as it was first written: every sample from the direct formula, all at once.
std::vector<float> musicByTheFormula(int rate) {
  const double kTau = 6.283185307179586, length = 16.0;
  auto midi = [](double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); };
  const size_t n = static_cast<size_t>(length * rate);
  std::vector<float> out(n);
  const double chords[4][3] = {{50, 57, 62}, {46, 53, 62}, {48, 55, 64}, {45, 52, 60}};
  for (int c = 0; c < 4; ++c)
    for (int k = 0; k < 3; ++k)
      for (double detune : {-0.08, 0.08}) {
        double f = std::round((midi(chords[c][k]) + detune) * length) / length;
        double centre = c * 4.0 + 2.0;
        for (size_t i = 0; i < n; ++i) {
          double t = static_cast<double>(i) / rate;
          double d = std::fmod(t - centre + length * 1.5, length) - length / 2;
          if (std::fabs(d) > 3.0) continue;
          double env = 0.5 + 0.5 * std::cos(kTau * d / 6.0);
          out[i] += static_cast<float>(0.045 * env * (std::sin(kTau * f * t) + 0.3 * std::sin(kTau * 2 * f * t)));
        }
      }
  const double bells[8] = {81, 76, 77, 74, 79, 76, 76, 72};
  for (int b = 0; b < 8; ++b) {
    double f = std::round(midi(bells[b]) * length) / length;
    for (size_t i = 0; i < n; ++i) {
      double t = static_cast<double>(i) / rate;
      double d = std::fmod(t - b * 2.0 - 0.5 + length, length);
      if (d > 2.5) continue;
      out[i] += static_cast<float>(0.03 * std::exp(-d * 2.2) * std::min(1.0, d * 200) * std::sin(kTau * f * t));
    }
  }
  return out;
}

// Made a piece at a time, in pieces of any size, the loop is the formula's to float rounding.
TEST(MusicSynthesis, PiecesAddUpToTheFormulasLoop) {
  for (int rate : {44100, 22050}) {
    std::vector<float> want = musicByTheFormula(rate);
    for (size_t piece : {size_t{1} << 20, size_t{22050}, size_t{4093}}) {
      of::sdl::MusicSynthesis m(rate);
      ASSERT_EQ(m.total(), want.size());
      size_t calls = 0;
      std::vector<float> got;
      while (!m.finished()) {
        size_t before = m.done();
        ASSERT_LE(m.advance(piece), piece);
        ASSERT_GT(m.done(), before) << "every call moves on";
        ASSERT_EQ(m.piece().size(), m.done() - before);
        got.insert(got.end(), m.piece().begin(), m.piece().end());
        ++calls;
      }
      EXPECT_EQ(calls, (want.size() + piece - 1) / piece);
      ASSERT_EQ(got.size(), want.size());
      float worst = 0;
      size_t at = 0;
      for (size_t i = 0; i < want.size(); ++i)
        if (std::fabs(got[i] - want[i]) > worst) worst = std::fabs(got[i] - want[i]), at = i;
      // A float's rounding near the loop's loudest samples (about 0.3) is 3e-8; a few of those.
      EXPECT_LE(worst, 2e-7f) << "rate " << rate << ", pieces of " << piece << ", sample " << at;
    }
  }
}

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mixer's rules are tested on SDL's silent device, whatever the machine has.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(player.open()) << "the dummy audio driver should open";
    player.finishClips();
  }
  of::sdl::AudioPlayer player;
};

TEST_F(Mixer, SourcesPlayStopAndFollowTheirObjects) {
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Music", "components": {"AudioSource": {"clip": "music", "loop": true, "playOnStart": true, "volume": 0.5}}},
    {"name": "Fx", "components": {"AudioSource": {"clip": "hit"}}}]})");
  w.step();
  player.update(w.world());
  EXPECT_EQ(player.playingVolumes().size(), 1u) << "music plays on start, the effect waits";
  w.get<of::AudioSource>("/Fx").play();
  player.update(w.world());
  EXPECT_EQ(player.playingVolumes().size(), 2u);
  w.get<of::AudioSource>("/Fx").stop();
  player.update(w.world());
  EXPECT_EQ(player.playingVolumes().size(), 1u);

  // Music on an object kept across loads plays on; a deactivated source falls silent.
  w.obj("/Music").keepAcrossLoads();
  w.loadJson(R"({"format": 1, "objects": [{"name": "Other"}]})");
  w.step();
  player.update(w.world());
  EXPECT_EQ(player.playingVolumes().size(), 1u);
  w.obj("/Music").setActive(false);
  player.update(w.world());
  EXPECT_EQ(player.playingVolumes().size(), 0u);
}

// The music is made as it plays: asked for on the first frame, it starts then, as does an
// effect; the short clips are made one per update after that.
TEST(MixerStart, MusicAndEffectsPlayOnTheFirstFrame) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  of::sdl::AudioPlayer player;
  ASSERT_TRUE(player.open());
  EXPECT_FALSE(player.clipsReady()) << "no short clip is made before the first frame";
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Music", "components": {"AudioSource": {"clip": "music", "loop": true, "playOnStart": true}}},
    {"name": "Fx", "components": {"AudioSource": {"clip": "whoosh", "playOnStart": true}}}]})");
  w.step();
  player.update(w.world());
  EXPECT_EQ(player.playingVolumes().size(), 2u) << "the music and the effect play on the first frame";
  size_t updates = 1;
  while (!player.clipsReady() && updates < 100) {
    player.update(w.world());
    ++updates;
  }
  ASSERT_TRUE(player.clipsReady());
  EXPECT_LE(updates, of::sdl::clipNames().size()) << "a short clip per update";
}

// The music's channel carries the music, not silence: mixed a device buffer at a time, as the
// device's callback asks for it.
TEST_F(Mixer, TheMusicsChannelIsHeard) {
  if (player.device().format != AUDIO_S16SYS) GTEST_SKIP() << "the dummy device is 16-bit here";
  of::sdl::ChannelMixer mixer(player.device(), 0);
  of::sdl::ChannelMixer::Voice v = mixer.playStream(std::make_unique<of::sdl::MusicStream>(player.device()), 0, 128);
  ASSERT_TRUE(mixer.playing(v));
  // The first bell rings half a second in.
  std::vector<Sint16> buffer(2 * 1024);
  int loudest = 0;
  for (int b = 0; b < 60; ++b) {
    mixer.mix(reinterpret_cast<Uint8*>(buffer.data()), buffer.size() * sizeof(Sint16));
    for (Sint16 s : buffer) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  }
  EXPECT_GE(loudest, 1000) << "the pad and the bell reach a few percent of full scale";
}

TEST(MixerStart, MusicStoppedOnItsFirstFrameStaysSilent) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  of::sdl::AudioPlayer player;
  ASSERT_TRUE(player.open());
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Music", "components": {"AudioSource": {"clip": "music", "loop": true, "playOnStart": true}}}]})");
  w.step();
  player.update(w.world());
  w.get<of::AudioSource>("/Music").stop();
  player.update(w.world());
  player.finishClips();
  player.update(w.world());
  EXPECT_EQ(player.playingVolumes().size(), 0u);
}

TEST_F(Mixer, UnknownClipIsReportedOnce) {
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "Horn", "components": {"AudioSource": {"clip": "trumpet"}}}]})");
  for (int i = 0; i < 3; ++i) {
    w.get<of::AudioSource>("/Horn").play();
    player.update(w.world());
  }
  size_t said = 0;
  for (auto& l : w.log().lines()) said += l.find("\"trumpet\" is not one of") != std::string::npos;
  EXPECT_EQ(said, 1u);
  EXPECT_EQ(player.playingVolumes().size(), 0u);
}

}  // namespace
