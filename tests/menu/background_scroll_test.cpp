// The menu background slides while a carousel move plays, in the direction of the move.
#include <gtest/gtest.h>

#include "menu/background_infinito.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// The carousel object starts inactive, so its ButtonScript gets no frames and the first test's
// hand-set flag and code stay as written. The texture offset starts away from zero on both axes,
// so a reset would show as well as a wrong step.
const char* kBackground = R"({"format": 1, "objects": [
  {"name": "Carousel", "active": false, "components": {"ButtonScript": {}}},
  {"name": "Background", "components": {
    "SpriteRenderer": {"shape": "Starfield", "textureOffset": [0.25, 0.75]},
    "backgroundInfinito": {"buttonScript": "/Carousel", "bgRend": "."}}}
]})";

TEST(BackgroundScroll, SpeedFollowsTheLockoutAndTheCodesSign) {
  struct Case {
    bool lockout;
    int code;
    float before, after;
  };
  // Every case with the lockout off ends at speed zero. With it on, a positive code gives 0.5, a
  // negative one -0.5, and code 0 leaves the speed as it was.
  const Case cases[] = {
      {true, 1, 0.0f, 0.5f},    {true, 3, -0.5f, 0.5f},  {true, -2, 0.5f, -0.5f}, {true, -4, 0.0f, -0.5f},
      {true, 0, -0.5f, -0.5f},  // a back move at the first galaxy keeps the last speed
      {true, 0, 0.5f, 0.5f},    {true, 0, 0.0f, 0.0f},   {false, 2, 0.5f, 0.0f},  {false, -1, -0.5f, 0.0f},
  };
  // One sixteenth of a second is exact in binary: at speed 0.5 the offset goes from 0.25 to
  // 0.28125. The check uses the new speed, so the speed must be chosen before the slide within the
  // same frame.
  const float dt = 0.0625f;
  for (const Case& c : cases) {
    TestWorld w;
    w.loadJson(kBackground);
    auto& buttons = w.get<ButtonScript>("/Carousel");  // not ticked: the test holds its state
    auto& bg = w.get<backgroundInfinito>("/Background");
    auto& sprite = w.get<SpriteRenderer>("/Background");
    buttons.Gatilho = c.lockout;
    buttons.AMathResult = c.code;
    bg.velocidade = c.before;
    w.step(1, dt);
    EXPECT_EQ(bg.velocidade, c.after) << c.lockout << " " << c.code << " " << c.before;
    EXPECT_FLOAT_EQ(sprite.textureOffset.x, 0.25f + c.after * dt);
    EXPECT_EQ(sprite.textureOffset.y, 0.75f) << "the vertical offset never moves";
  }
}

// The distance is speed times lockout: 0.5 widths a second for 3.2 seconds gives 1.6. The 240
// frames last 4 seconds, well past the end of the move, and the tolerance of 0.02 allows about two
// frames of slide.
TEST(BackgroundScroll, OneLockoutMovesAboutOnePointSixWidths) {
  TestWorld w;
  w.loadJson(kBackground);
  w.obj("/Carousel").setActive(true);
  w.step();
  w.get<ButtonScript>("/Carousel").NEXTButton();
  w.step(240);
  EXPECT_FALSE(w.get<ButtonScript>("/Carousel").Gatilho);
  EXPECT_NEAR(w.get<SpriteRenderer>("/Background").textureOffset.x, 0.25f + 1.6f, 0.02f);
  w.step(60);
  EXPECT_NEAR(w.get<SpriteRenderer>("/Background").textureOffset.x, 0.25f + 1.6f, 0.02f) << "still at rest";
}

}  // namespace
}  // namespace of::test
