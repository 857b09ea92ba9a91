// The music keeper: the first music object outlives every scene load, later ones go.
#include <gtest/gtest.h>

#include "menu/music_script.h"
#include "platform/core/audio/audio_source.h"
#include "tests/menu/menu_fixtures.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

std::vector<SceneObject*> music(TestWorld& w) { return w.world().findActiveWithTag("Music"); }

TEST(MusicKeeper, ReloadingASceneWithMusicKeepsExactlyTheFirstObject) {
  TestWorld w(menuFixtures());
  w.loadScene("WithMusic");
  w.step();
  ASSERT_EQ(music(w).size(), 1u);
  SceneObject* first = music(w)[0];
  ObjectId firstId = first->id();
  MusicScript* keeper = first->getComponent<MusicScript>();
  AudioSource* song = first->getComponent<AudioSource>();
  ASSERT_NE(song, nullptr);
  EXPECT_EQ(song->playRequests(), 1u);

  for (int reload = 0; reload < 3; ++reload) {
    w.world().requestLoad("WithMusic");
    w.step();  // the load happens at the end of this frame
    w.step();  // the newcomer starts, counts two and asks to go
    w.step();
    auto now = music(w);
    ASSERT_EQ(now.size(), 1u) << "after reload " << reload;
    // The same object and component, never rebuilt, so its music is not restarted.
    EXPECT_EQ(now[0]->id(), firstId);
    EXPECT_EQ(now[0]->getComponent<MusicScript>(), keeper);
    EXPECT_TRUE(now[0]->survivesLoad());
    EXPECT_EQ(song->playRequests(), 1u) << "the song plays on, never asked to start again";
    EXPECT_EQ(song->stopRequests(), 0u);
  }
}

TEST(MusicKeeper, ASceneWithoutMusicLeavesTheSurvivorPlaying) {
  TestWorld w(menuFixtures());
  w.loadScene("WithMusic");
  w.step();
  ObjectId firstId = music(w).at(0)->id();
  w.world().requestLoad("Silent");
  w.step(3);
  ASSERT_EQ(music(w).size(), 1u);
  EXPECT_EQ(music(w)[0]->id(), firstId);
  EXPECT_NE(w.find("/Marker"), nullptr);
}

TEST(MusicKeeper, TwoStartingInTheSameFrameBothGo) {
  TestWorld w(menuFixtures());
  w.loadScene("TwoMusic");
  w.step();
  EXPECT_TRUE(music(w).empty());
  EXPECT_EQ(w.find("/MusicA"), nullptr);
  EXPECT_EQ(w.find("/MusicB"), nullptr);
}

}  // namespace
}  // namespace of::test
