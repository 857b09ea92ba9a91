// The aim preview shows the shot the release will give: a drag the preview says meets the
// turning target does strike it, about when the preview said; one it says meets a hazard
// strikes the hazard; one it says leaves the view meets nothing. The power disc follows the
// launcher's own limits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "campaign/aim_preview.h"
#include "campaign/bad_collider1_script.h"
#include "campaign/normal_planet.h"
#include "platform/core/physics/colliders.h"
#include "tests/support/test_world.h"

using namespace of;
using of::test::TestWorld;

namespace {

// A shot at the bottom, a target and a hazard riding one turning orbit above it.
const char* kBoard = R"({"format": 1, "objects": [
  {"name": "Main Camera", "components": {"Camera": {}}},
  {"name": "Orbit", "position": [0, 1], "components": {"orbitScript": {"moveSpeed": 40}}, "children": [
    {"name": "Target", "position": [0, -2.3], "components": {
      "Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": 0.42}, "NormalPlanet": {}}},
    {"name": "Hazard", "position": [0, 2.3], "components": {
      "Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": 0.34}, "BadCollider1Script": {}}}]},
  {"name": "Shot", "position": [0, -6.2], "components": {
     "Rigidbody2D": {"bullet": true}, "CircleCollider2D": {"radius": 0.28},
     "LineRenderer": {}, "DgragShoot": {"BallPower": 0.9, "rb": ".", "minimumpower": [-4, -4], "Maximumpower": [4, 4]}},
   "children": [{"name": "Aim", "components": {"AimPreview": {"launcher": "..", "powerFill": "Fill", "powerLimit": "Limit"}},
     "children": [{"name": "Fill", "components": {"SpriteRenderer": {"visible": false}}},
                  {"name": "Limit", "components": {"SpriteRenderer": {"shape": "Ring", "size": [1.5, 1.5], "visible": false}}}]}]}]})";

const Vec2 kPress{0, -6.2f};

struct Board {
  TestWorld w;
  Board() {
    w.loadJson(kBoard);
    w.step(3);
  }
  AimPreview& aim() { return w.get<AimPreview>("/Shot/Aim"); }
  // Holds a drag to the pointer point and returns what the preview says.
  AimPreview::Meets hold(Vec2 to) {
    w.move(to);
    w.step();
    return aim().meets();
  }
};

// Sweeps the pointer sideways under the press point (pulling down by `pull`) until the
// preview names `want`; returns the pointer point.
std::optional<Vec2> findDrag(Board& b, AimPreview::Meets want, float pull, float fromX, float toX) {
  for (float x = fromX; fromX < toX ? x <= toX : x >= toX; x += fromX < toX ? 0.05f : -0.05f) {
    Vec2 at{x, kPress.y - pull};
    if (b.hold(at) == want) return at;
  }
  return std::nullopt;
}

struct Case {
  const char* name;
  AimPreview::Meets want;
  float pull, fromX, toX;
};

class AimPreviewShot : public ::testing::TestWithParam<Case> {};

TEST_P(AimPreviewShot, TheReleaseMeetsWhatThePreviewShowed) {
  const Case c = GetParam();
  Board b;
  b.w.press(kPress);
  b.w.step();
  std::optional<Vec2> at = findDrag(b, c.want, c.pull, c.fromX, c.toX);
  ASSERT_TRUE(at) << "no drag shows " << c.name;
  float said = b.aim().meetTime();
  EXPECT_GT(b.aim().shownDots(), 0);
  b.w.release(*at);
  b.w.step();
  auto& target = b.w.get<NormalPlanet>("/Orbit/Target");
  auto& hazard = b.w.get<BadCollider1Script>("/Orbit/Hazard");
  int frames = 0;
  while (frames < 90 && !target._colidido && !hazard._colidido) {
    b.w.step();
    ++frames;
  }
  EXPECT_EQ(target._colidido, c.want == AimPreview::Meets::Planet) << c.name;
  EXPECT_EQ(hazard._colidido, c.want == AimPreview::Meets::Hazard) << c.name;
  if (c.want == AimPreview::Meets::Planet || c.want == AimPreview::Meets::Hazard) {
    EXPECT_NEAR(frames / 60.0f, said, 3.0f / 60.0f) << c.name;
  }
  // Released, the preview is gone.
  EXPECT_EQ(b.aim().shownDots(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Drags, AimPreviewShot,
    ::testing::Values(Case{"the turning target", AimPreview::Meets::Planet, 2.0f, -1.5f, 1.5f},
                      Case{"the hazard beyond it", AimPreview::Meets::Hazard, 4.0f, 1.5f, -1.5f},
                      Case{"the edge of the view", AimPreview::Meets::Edge, 4.0f, 3.0f, 4.0f}),
    [](const auto& info) { return std::string(info.param.want == AimPreview::Meets::Planet   ? "Planet"
                                              : info.param.want == AimPreview::Meets::Hazard ? "Hazard"
                                                                                             : "Edge"); });

TEST(AimPreview, PowerFillsToTheLauncherLimitPerAxis) {
  Board b;
  auto& fill = b.w.get<SpriteRenderer>("/Shot/Aim/Fill");
  EXPECT_FALSE(fill.visible);
  b.w.press(kPress);
  b.w.step();
  EXPECT_FLOAT_EQ(b.aim().power(), 0.0f);
  EXPECT_FALSE(fill.visible);
  b.hold({kPress.x, kPress.y - 2});  // half of the limit 4 on y
  EXPECT_NEAR(b.aim().power(), 0.5f, 1e-4);
  EXPECT_TRUE(fill.visible);
  float half = fill.size.x;
  b.hold({kPress.x + 9, kPress.y - 1});  // x held at its limit
  EXPECT_FLOAT_EQ(b.aim().power(), 1.0f);
  EXPECT_FLOAT_EQ(fill.size.x, 1.5f);  // the limit ring's size
  EXPECT_GT(fill.size.x, half);
  b.w.release({kPress.x + 9, kPress.y - 1});
  b.w.step();
  EXPECT_FALSE(fill.visible);
  EXPECT_FALSE(b.w.get<SpriteRenderer>("/Shot/Aim/Limit").visible);
}

// An object that gains a collider while the player aims is in the way from the next frame on.
TEST(AimPreview, AColliderAddedToAnObjectIsSeenAtTheNextFrame) {
  std::string board = kBoard;
  const std::string camera = R"({"name": "Main Camera")";
  board.replace(board.find(camera), camera.size(), R"({"name": "Rock", "position": [0, -3.6]}, )" + camera);
  TestWorld w;
  w.loadJson(board);
  w.step(3);
  auto& aim = w.get<AimPreview>("/Shot/Aim");
  w.press(kPress);
  w.step();
  const Vec2 pull{kPress.x, kPress.y - 3};  // straight up, through the rock's place
  w.move(pull);
  w.step();
  const float before = aim.meetTime();
  ASSERT_NE(aim.meetPoint().y, -3.6f);
  w.world().addComponent<CircleCollider2D>(w.obj("/Rock")).radius = 0.4f;
  w.move(pull);
  w.step();
  EXPECT_EQ(aim.meets(), AimPreview::Meets::Planet);
  EXPECT_FLOAT_EQ(aim.meetPoint().y, -3.6f);
  EXPECT_FLOAT_EQ(aim.meetPoint().x, 0.0f);
  if (before > 0) {
    EXPECT_LT(aim.meetTime(), before);
  }
}

// With no finger down the preview waits outside the ticks; the press brings it back in its own
// frame, and the release hides it again.
TEST(AimPreview, WaitsForAPressBetweenDrags) {
  Board b;
  EXPECT_FALSE(b.aim().ticking());
  const Vec2 to{kPress.x + 0.4f, kPress.y - 2};
  for (int drag = 0; drag < 2; ++drag) {
    b.w.press(kPress);
    b.w.step();
    EXPECT_TRUE(b.aim().ticking());
    EXPECT_TRUE(b.w.get<SpriteRenderer>("/Shot/Aim/Limit").visible) << "shown in the frame of the press";
    b.hold(to);
    EXPECT_GT(b.aim().shownDots(), 0) << "drag " << drag;
    b.w.release(to);
    b.w.step();
    EXPECT_EQ(b.aim().shownDots(), 0);
    EXPECT_FALSE(b.w.get<SpriteRenderer>("/Shot/Aim/Limit").visible);
    EXPECT_FALSE(b.aim().ticking());
    b.w.step();
    EXPECT_FALSE(b.aim().ticking()) << "no finger down";
  }
}

}  // namespace
