// A sound that plays on start plays once when its object is first shown and again each time
// the object is shown after being hidden; a source without playOnStart never asks by itself.
#include <gtest/gtest.h>

#include "platform/core/audio/audio_source.h"
#include "tests/support/test_world.h"

namespace {

std::string sceneWith(bool active, bool playOnStart) {
  return std::string(R"({"format": 1, "objects": [{"name": "Hit", "active": )") + (active ? "true" : "false") +
         R"(, "components": {"AudioSource": {"clip": "hit", "playOnStart": )" + (playOnStart ? "true" : "false") +
         "}}}]}";
}

TEST(AudioSource, PlaysOnStartAndEachTimeItIsShownAgain) {
  struct Case {
    const char* what;
    bool activeAtLoad, playOnStart;
    unsigned afterLoad, afterFirstShowing, afterTwoMoreShowings;
  } cases[] = {
      {"shown at load", true, true, 1, 1, 3},
      {"hidden at load", false, true, 0, 1, 3},
      {"no playOnStart", true, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    of::test::TestWorld w;
    w.loadJson(sceneWith(c.activeAtLoad, c.playOnStart));
    w.step();
    auto& src = w.get<of::AudioSource>("/Hit");
    EXPECT_EQ(src.playRequests(), c.afterLoad) << c.what;
    w.obj("/Hit").setActive(true);
    w.step();
    EXPECT_EQ(src.playRequests(), c.afterFirstShowing) << c.what;
    w.obj("/Hit").setActive(false);  // hidden and shown within one frame, as an effect restarts
    w.obj("/Hit").setActive(true);
    w.step();
    w.obj("/Hit").setActive(false);  // hidden for a while
    w.step(5);
    w.obj("/Hit").setActive(true);
    w.step();
    EXPECT_EQ(src.playRequests(), c.afterTwoMoreShowings) << c.what;
  }
}

}  // namespace
