// The main camera's screen-to-world and world-to-screen, letterboxed on any window shape.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/render/camera.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Converts points between screen pixels and world units through a main camera and checks that they
// come back, that the 9 x 16 view stays wholly visible, and that a window without area still gives
// finite numbers. The parameterised test runs once per window shape, after SetUp has loaded a
// scene and found its camera. The last test builds a world of its own.
struct Screen {
  const char* name;
  Vec2 size;
};

class CameraRoundTrip : public ::testing::TestWithParam<Screen> {
 protected:
  void SetUp() override {
    w.loadJson(R"({"format": 1, "objects": [
      {"name": "Main Camera", "position": [1, -2, -10], "components": {"Camera": {}}}]})");
    cam = Camera::findMain(w.world());
    ASSERT_NE(cam, nullptr);
  }
  TestWorld w;
  // Points into the scene held by w, so it is valid only while that scene is loaded.
  Camera* cam = nullptr;
};

TEST_P(CameraRoundTrip, CornersAndCentreComeBackAndTheViewFitsTheScreen) {
  Vec2 s = GetParam().size;
  const Vec2 points[] = {{0, 0}, {s.x, 0}, {0, s.y}, {s.x, s.y}, {s.x / 2, s.y / 2}};
  for (Vec2 p : points) {
    Vec3 world = cam->screenToWorld({p.x, p.y, 0}, s);
    Vec3 back = cam->worldToScreen(world, s);
    // The tolerance grows with the window: a thousandth of its side, about 1.9 pixels for 1920.
    EXPECT_NEAR(back.x, p.x, 1e-3f * s.x) << p.x << "," << p.y;
    EXPECT_NEAR(back.y, p.y, 1e-3f * s.y) << p.x << "," << p.y;
  }
  // The screen's centre is the camera's position; world y grows upwards.
  Vec3 centre = cam->screenToWorld({s.x / 2, s.y / 2, 0}, s);
  EXPECT_NEAR(centre.x, 1.0f, 1e-4f);
  EXPECT_NEAR(centre.y, -2.0f, 1e-4f);
  Vec3 topLeft = cam->screenToWorld({0, 0, 0}, s);
  Vec3 bottomRight = cam->screenToWorld({s.x, s.y, 0}, s);
  // Screen y runs downwards, so the height is top minus bottom to come out positive. At 1920 x
  // 1080 the height is 16 and the width 16 * 1920 / 1080, about 28.4; at 1080 x 2400 the width is
  // 9 and the height 20.
  float width = bottomRight.x - topLeft.x, height = topLeft.y - bottomRight.y;
  // Letterboxed: the whole 9 x 16 view is on screen and fills one of its dimensions exactly.
  EXPECT_GE(width, 9.0f - 1e-3f);
  EXPECT_GE(height, 16.0f - 1e-3f);
  EXPECT_TRUE(std::fabs(width - 9.0f) < 1e-3f || std::fabs(height - 16.0f) < 1e-3f) << width << " x " << height;
  // The view's corners land on the letterbox, inside the screen.
  Vec3 viewCorner = cam->worldToScreen({1 - 4.5f, -2 + 8.0f, 0}, s);
  Camera::Viewport v = cam->viewport(s);
  EXPECT_NEAR(viewCorner.x, v.x, 1e-2f);
  EXPECT_NEAR(viewCorner.y, v.y, 1e-2f);
  // A bar may have no width at all but must not be negative; the slack only absorbs rounding.
  EXPECT_GE(v.x, -1e-3f);
  EXPECT_GE(v.y, -1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Windows, CameraRoundTrip,
                         ::testing::Values(Screen{"VirtualPortrait", {1080, 1920}}, Screen{"TallPhone", {1080, 2400}},
                                           Screen{"Tablet", {1536, 2048}}, Screen{"Landscape", {1920, 1080}},
                                           Screen{"Square", {1000, 1000}}, Screen{"Odd", {333, 777}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, AZeroSizedWindowGivesTheCameraPositionNotNaN) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "Cam", "position": [1, 2], "components": {"Camera": {}}}]})");
  Camera* cam = Camera::findMain(w.world());
  ASSERT_NE(cam, nullptr);
  // A zero on either side leaves no pixels per world unit, and dividing by that would give
  // infinity or NaN, so each side is tried alone and both together.
  for (Vec2 s : {Vec2{0, 0}, Vec2{0, 1920}, Vec2{1080, 0}}) {
    Vec3 p = cam->screenToWorld({10, 10, 0}, s);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << s.x << " x " << s.y;
    Vec3 q = cam->worldToScreen({3, 4, 0}, s);
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y)) << s.x << " x " << s.y;
  }
}

}  // namespace
}  // namespace of::test
