// The tutorial: the video panel, the Touch flag of the tutorial's launcher, and the
// instruction panel and hand that go with the first press after the video.
#include <gtest/gtest.h>

#include "tests/support/test_world.h"
#include "tutorial/close_on_touch.h"
#include "tutorial/dgragshoottutorial.h"
#include "tutorial/videodisable.h"

namespace of::test {
namespace {

// The planet starts inactive, and the launcher's `rb` and the video's `PlanetShoot` both point at
// it, so closing the video brings in the body that the launcher pushes. The limits of -5 to 5 per
// axis are the ones the last test drags past.
const char* kTutorial = R"({"format": 1, "objects": [
  {"name": "Main Camera", "components": {"Camera": {}}},
  {"name": "Launcher", "components": {"LineRenderer": {},
    "dgragshoottutorial": {"BallPower": 2, "rb": "/Planet", "minimumpower": [-5, -5], "Maximumpower": [5, 5],
                           "videodisable": "/Video"}}},
  {"name": "Planet", "active": false, "components": {"Rigidbody2D": {}}},
  {"name": "Video", "components": {"videodisable": {"PlanetShoot": "/Planet"}}},
  {"name": "Panels", "components": {"CloseOnTouch": {"dgrag": "/Launcher", "TutorialMenu": "/TutorialMenu", "hand": "/Hand"}}},
  {"name": "TutorialMenu"},
  {"name": "Hand"}
]})";

struct Tutorial {
  TestWorld w;
  Tutorial() {
    w.loadJson(kTutorial);
    w.step();
  }
  dgragshoottutorial& launcher() { return w.get<dgragshoottutorial>("/Launcher"); }
  videodisable& video() { return w.get<videodisable>("/Video"); }
  // ASSERT_TRUE inside a helper returns from the helper alone; a failed call is recorded, but the
  // test body runs on.
  void closeVideo() { ASSERT_TRUE(w.world().callOperation(video(), "videoCloseButton")); }
  bool panelsShown() { return w.obj("/TutorialMenu").activeSelf() && w.obj("/Hand").activeSelf(); }
  // Not the negation of panelsShown: with one panel shown and the other hidden both are false, so
  // a half-changed pair fails either check.
  bool panelsHidden() { return !w.obj("/TutorialMenu").activeSelf() && !w.obj("/Hand").activeSelf(); }
};

TEST(Tutorial, PressBeforeTheVideoIsClosedNeverRaisesTouch) {
  Tutorial t;
  t.w.press({0, 0});
  t.w.step();
  t.closeVideo();  // closed while the finger is still down
  t.w.step(5);
  t.w.release({1, -1});
  t.w.step(5);
  EXPECT_TRUE(t.video().videofechou);
  EXPECT_FALSE(t.launcher().Touch);
  EXPECT_TRUE(t.panelsShown());

  t.w.press({0, 0});
  t.w.step();
  EXPECT_TRUE(t.launcher().Touch) << "the next press does";
  // The flag is checked one frame after the press and the panels one frame later, so the result
  // does not hang on whether the launcher or the panels update first.
  t.w.step();
  EXPECT_TRUE(t.panelsHidden());
  t.w.release({0, 0});
  t.w.step();
  EXPECT_TRUE(t.launcher().Touch) << "never cleared";
}

TEST(Tutorial, PanelsStayHiddenOnceTouched) {
  Tutorial t;
  t.closeVideo();
  t.w.press({0, 0});
  t.w.step(2);
  ASSERT_TRUE(t.panelsHidden());
  // Shown again by hand while Touch stays true. Hiding them within one frame proves that the
  // panels follow the flag continuously, not just at the moment it is raised.
  t.w.obj("/TutorialMenu").setActive(true);
  t.w.obj("/Hand").setActive(true);
  t.w.step();
  EXPECT_TRUE(t.panelsHidden());
}

TEST(Tutorial, ClosingTheVideoShowsTheShootPlanetAndASecondCloseChangesNothing) {
  Tutorial t;
  EXPECT_FALSE(t.w.obj("/Planet").activeSelf());
  t.closeVideo();
  EXPECT_TRUE(t.video().videofechou);
  EXPECT_TRUE(t.w.obj("/Planet").activeSelf());
  t.w.step();
  t.closeVideo();
  t.w.step();
  EXPECT_TRUE(t.video().videofechou);
  EXPECT_TRUE(t.w.obj("/Planet").activeSelf());
  EXPECT_FALSE(t.launcher().Touch) << "closing is not a press";
  EXPECT_TRUE(t.panelsShown());
}

// The tutorial's launcher is the campaign's slingshot: limits per axis, with or without Touch.
TEST(Tutorial, ShotBeforeTheVideoIsClosedStillPushesWithTheSlingshotLimits) {
  Tutorial t;
  t.w.press({0, 0});
  t.w.step();
  EXPECT_EQ(t.w.get<LineRenderer>("/Launcher").positionCount(), 2);
  // The drag is press minus release: (0, 0) - (-20, -2) = (20, 2). x is cut to the limit 5 and y
  // stays 2; BallPower is not part of lastForce.
  t.w.release({-20, -2});
  t.w.step();
  EXPECT_FALSE(t.launcher().Touch);
  EXPECT_FLOAT_EQ(t.launcher().lastForce().x, 5.0f);
  EXPECT_FLOAT_EQ(t.launcher().lastForce().y, 2.0f);
  EXPECT_EQ(t.w.get<LineRenderer>("/Launcher").positionCount(), 0);
  EXPECT_EQ(t.launcher().pressPoint().z, 15.0f);
}

}  // namespace
}  // namespace of::test
