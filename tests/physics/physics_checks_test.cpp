// The scene checker's physics rules.
#include <gtest/gtest.h>

#include "app/scene_checks.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// A row gives only the JSON array of objects, as the test wraps it in the format header. The text
// is compared only when the checker reported something, so rows that expect no messages never use
// it.
struct Check {
  const char* name;
  const char* objects;
  int warnings, errors;
  const char* text;  // a part of the first message
};

class PhysicsChecks : public ::testing::TestWithParam<Check> {};

TEST_P(PhysicsChecks, FindWhatCannotWork) {
  TestWorld w;
  w.loadJson(std::string(R"({"format": 1, "objects": )") + GetParam().objects + "}");
  SceneErrors out;
  runSceneChecks(w.world(), BuildEntry{3, "Level", "levels/level.json"}, out);
  int warnings = 0, errors = 0;
  // The conditional yields one of the two counters itself, not a copy, so the increment lands on
  // the one chosen.
  for (auto& e : out) (e.warning ? warnings : errors)++;
  EXPECT_EQ(warnings, GetParam().warnings);
  EXPECT_EQ(errors, GetParam().errors);
  if (!out.empty()) {
    // The leading slash makes this fail if the checker reports the entry's bare path, without a
    // directory before it.
    EXPECT_TRUE(out[0].file.ends_with("/levels/level.json")) << out[0].file;
    EXPECT_NE(out[0].text().find(GetParam().text), std::string::npos) << out[0].text();
  }
}

// Wall has no Rigidbody2D, so it is static, and the only body is kinematic. Target is solid, so
// the single warning is about Wall.
const char* kWallsAndTargets = R"([
  {"name": "Wall", "components": {"BoxCollider2D": {"size": [1, 16], "isTrigger": true}}},
  {"name": "Orbit", "children": [{"name": "Target", "components": {
    "Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": 0.5}}}]}])";

// The shot starts inactive but could be activated later, so it still counts as something the
// trigger can meet.
const char* kWithAShot = R"([
  {"name": "Wall", "components": {"BoxCollider2D": {"size": [1, 16], "isTrigger": true}}},
  {"name": "Shot", "active": false, "components": {"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.25}}}])";

// Here the trigger itself sits on a kinematic body and the other collider is static, so no dynamic
// body is on either side.
const char* kKinematicSensor = R"([
  {"name": "Orbit", "children": [{"name": "Gate", "components": {
    "Rigidbody2D": {"bodyType": "Kinematic"}, "CircleCollider2D": {"radius": 0.5, "isTrigger": true}}}]},
  {"name": "Hazard", "components": {"CircleCollider2D": {"radius": 0.5}}}])";

// One dynamic body is enough even when it carries the trigger, because it can run into the static
// hazard.
const char* kDynamicTrigger = R"([
  {"name": "Probe", "components": {"Rigidbody2D": {}, "CircleCollider2D": {"radius": 0.5, "isTrigger": true}}},
  {"name": "Hazard", "components": {"CircleCollider2D": {"radius": 0.5}}}])";

// Two points make no polygon, which is reported as an error and not as a warning.
const char* kBadShape = R"([
  {"name": "Shot", "components": {"Rigidbody2D": {}, "PolygonCollider2D": {"points": [[0, 0], [1, 1]]}}}])";

INSTANTIATE_TEST_SUITE_P(
    Scenes, PhysicsChecks,
    ::testing::Values(
        Check{"TriggerWithOnlyStaticAndKinematicBodies", kWallsAndTargets, 1, 0,
              "warning: /Wall: BoxCollider2D is a trigger on a static body"},
        Check{"TriggerThatAnInactiveShotWillMeet", kWithAShot, 0, 0, ""},
        Check{"KinematicTriggerAmongStatics", kKinematicSensor, 1, 0, "/Orbit/Gate: CircleCollider2D is a trigger on a kinematic body"},
        Check{"TriggerOnTheOnlyDynamicBody", kDynamicTrigger, 0, 0, ""},
        Check{"ShapeBox2DCannotTake", kBadShape, 0, 1, "/Shot: PolygonCollider2D.points: needs 3 to 8 points, got 2"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace of::test
