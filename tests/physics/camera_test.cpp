// The camera fits the 9 x 16 view into any screen with bars, and converts both ways.
#include <gtest/gtest.h>

#include "platform/core/render/camera.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Takes the letterbox rectangle that viewport reports for six screen sizes, then sends its four
// corners and the screen's centre to the world and back. The expected world points are written out
// by hand, so an error made equally in both directions would still show.
struct Screen {
  float w, h;
};

class CameraRoundTrip : public ::testing::TestWithParam<Screen> {};

TEST_P(CameraRoundTrip, CornersAndCentreMapBothWays) {
  TestWorld t;
  t.loadJson(R"({"format": 1, "objects": [{"name": "Cam", "position": [1, -2, -10], "components": {"Camera": {}}}]})");
  Camera* cam = Camera::findMain(t.world());
  ASSERT_NE(cam, nullptr);
  Vec2 screen{GetParam().w, GetParam().h};
  Camera::Viewport v = cam->viewport(screen);
  // The view fills one axis exactly and is centred on the other.
  EXPECT_TRUE(std::fabs(v.w - screen.x) < 0.01f || std::fabs(v.h - screen.y) < 0.01f);
  // Twice the offset plus the view gives the screen only if both bars are equal. At 1920 x 1080
  // the view is 607.5 wide and each bar 656.25.
  EXPECT_NEAR(v.x * 2 + v.w, screen.x, 0.01f);
  EXPECT_NEAR(v.y * 2 + v.h, screen.y, 0.01f);
  struct Corner {
    Vec3 px;
    Vec3 world;
  };
  // The corners lie 4.5 to the side and 8 above or below the camera at (1, -2); the upper pixel
  // row v.y belongs to the larger world y, 6.
  Corner corners[] = {{{v.x, v.y, 0}, {1 - 4.5f, -2 + 8, 0}},
                      {{v.x + v.w, v.y, 0}, {1 + 4.5f, -2 + 8, 0}},
                      {{v.x, v.y + v.h, 0}, {1 - 4.5f, -2 - 8, 0}},
                      {{v.x + v.w, v.y + v.h, 0}, {1 + 4.5f, -2 - 8, 0}},
                      {{screen.x / 2, screen.y / 2, 0}, {1, -2, 0}}};
  for (const Corner& c : corners) {
    Vec3 wpt = cam->screenToWorld(c.px, screen);
    EXPECT_NEAR(wpt.x, c.world.x, 1e-3f);
    EXPECT_NEAR(wpt.y, c.world.y, 1e-3f);
    Vec3 back = cam->worldToScreen(wpt, screen);
    EXPECT_NEAR(back.x, c.px.x, 1e-2f);
    EXPECT_NEAR(back.y, c.px.y, 1e-2f);
  }
}

INSTANTIATE_TEST_SUITE_P(AspectRatios, CameraRoundTrip,
                         ::testing::Values(Screen{1080, 1920}, Screen{540, 960}, Screen{1920, 1080}, Screen{1000, 1000},
                                           Screen{1170, 2532}, Screen{2048, 1536}));

}  // namespace
}  // namespace of::test
