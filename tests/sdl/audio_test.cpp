// Synthesised clips and the mixer following the scene's audio sources.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/core/audio/audio_source.h"
#include "platform/sdl/audio_player.h"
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

class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    // The mixer's rules are tested on SDL's silent device, whatever the machine has.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(player.open()) << "the dummy audio driver should open";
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
  EXPECT_EQ(Mix_Playing(-1), 1) << "music plays on start, the effect waits";
  w.get<of::AudioSource>("/Fx").play();
  player.update(w.world());
  EXPECT_EQ(Mix_Playing(-1), 2);
  w.get<of::AudioSource>("/Fx").stop();
  player.update(w.world());
  EXPECT_EQ(Mix_Playing(-1), 1);

  // Music on an object kept across loads plays on; a deactivated source falls silent.
  w.obj("/Music").keepAcrossLoads();
  w.loadJson(R"({"format": 1, "objects": [{"name": "Other"}]})");
  w.step();
  player.update(w.world());
  EXPECT_EQ(Mix_Playing(-1), 1);
  w.obj("/Music").setActive(false);
  player.update(w.world());
  EXPECT_EQ(Mix_Playing(-1), 0);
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
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
