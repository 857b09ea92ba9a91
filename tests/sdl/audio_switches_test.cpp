// The menu's music and sound switches, through the real mixer on SDL's silent device: a
// switch turned off is stored, survives a restart, and the mixer plays that kind at volume 0
// while the other kind plays on.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/core/audio/audio_source.h"
#include "platform/core/ui/graphics.h"
#include "platform/sdl/audio_player.h"
#include "tests/support/fresh_progress.h"
#include "tests/support/scene_play.h"

namespace of::test {
namespace {

class AudioSwitches : public FreshProgress {
 protected:
  void SetUp() override {
    FreshProgress::SetUp();
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(player.open());
    player.finishClips();  // the short clips are otherwise made one per frame after opening
    dir = std::filesystem::temp_directory_path() / ("of-audio-switch-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    FreshProgress::TearDown();
  }
  sdl::AudioPlayer player;
  std::filesystem::path dir;
};

TEST_F(AudioSwitches, MusicOffSurvivesARestartAndTheMusicStaysSilent) {
  {
    TestWorld w(TestWorld::gameScenesRoot(), dir);
    w.loadScene("Menu");
    w.step(3);
    player.update(w.world());
    ASSERT_EQ(player.playingVolumes().size(), 1u);  // the menu's music
    EXPECT_GT(player.playingVolumes()[0], 0);
    EXPECT_EQ(w.get<Text>("/Canvas/Music/Label").text, "MUSIC ON");
    tapObject(w, "/Canvas/Music");
    player.update(w.world());
    EXPECT_EQ(w.store().get("MusicOn", -1), 0);
    EXPECT_EQ(w.get<Text>("/Canvas/Music/Label").text, "MUSIC OFF");
    int silent = 0;
    for (int v : player.playingVolumes()) silent += v == 0;
    EXPECT_EQ(silent, 1) << "the music is muted at once (the switch's own click still sounds)";
    w.session().flush();
  }
  player.update(*std::make_unique<World>(testRegistry()));  // the old scene's sources are gone
  {
    TestWorld w(TestWorld::gameScenesRoot(), dir);  // the game started again
    w.loadScene("Menu");
    w.step(3);
    player.update(w.world());
    EXPECT_FALSE(w.world().audioMix().musicOn);
    std::vector<int> volumes = player.playingVolumes();
    ASSERT_FALSE(volumes.empty());
    for (int v : volumes) EXPECT_EQ(v, 0) << "the music plays silently";
    // Effects are their own switch: a click still sounds.
    w.get<AudioSource>("/Canvas/Buttons/Forward").play();
    player.update(w.world());
    int loud = 0;
    for (int v : player.playingVolumes()) loud += v > 0;
    EXPECT_EQ(loud, 1);
    EXPECT_EQ(w.store().get("SoundOn", 1), 1);
    // And back on: the same tune, heard again.
    tapObject(w, "/Canvas/Music");
    player.update(w.world());
    EXPECT_EQ(w.store().get("MusicOn", -1), 1);
    for (int v : player.playingVolumes()) EXPECT_GT(v, 0);
    EXPECT_TRUE(w.world().audioMix().musicOn);
  }
}

}  // namespace
}  // namespace of::test
