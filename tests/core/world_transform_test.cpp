// World transforms kept between reads: after any ancestor moves, turns or scales, an object's
// world position, rotation and scale are the same, bit for bit, as composing the local
// transforms down the tree afresh (replays depend on it), and come out where they should.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/test_world.h"

namespace of::test {
namespace {

const char* kChain = R"({"format": 1, "objects": [
  {"name": "Sun", "position": [1, 2, 0], "children": [
    {"name": "Orbit", "rotation": [0, 0, 30], "scale": [2, 2, 1], "children": [
      {"name": "Target", "position": [1.5, 0, 0], "children": [
        {"name": "Glow", "position": [0, 0.25, 0], "scale": [0.5, 0.5, 1]}]}]}]}]})";

// The world transform composed from the local ones, with nothing kept.
SceneObject::WorldTransform composed(const SceneObject& o) {
  if (!o.parent()) return {o.localPosition(), o.localRotation(), o.localScale()};
  SceneObject::WorldTransform p = composed(*o.parent());
  Vec3 offset = p.rotation.rotate(mul(p.scale, o.localPosition()));
  return {p.position + offset, p.rotation * o.localRotation(), mul(p.scale, o.localScale())};
}

void expectSame(const SceneObject& o, const std::string& when) {
  SceneObject::WorldTransform want = composed(o);
  const SceneObject::WorldTransform& got = o.worldTransform();
  EXPECT_EQ(got.position.x, want.position.x) << o.path() << " " << when;
  EXPECT_EQ(got.position.y, want.position.y) << o.path() << " " << when;
  EXPECT_EQ(got.position.z, want.position.z) << o.path() << " " << when;
  EXPECT_EQ(got.rotation.x, want.rotation.x) << o.path() << " " << when;
  EXPECT_EQ(got.rotation.y, want.rotation.y) << o.path() << " " << when;
  EXPECT_EQ(got.rotation.z, want.rotation.z) << o.path() << " " << when;
  EXPECT_EQ(got.rotation.w, want.rotation.w) << o.path() << " " << when;
  EXPECT_EQ(got.scale.x, want.scale.x) << o.path() << " " << when;
  EXPECT_EQ(got.scale.y, want.scale.y) << o.path() << " " << when;
  // The single-value reads agree with the whole.
  EXPECT_EQ(o.position().x, want.position.x) << o.path() << " " << when;
  EXPECT_EQ(o.rotation().w, want.rotation.w) << o.path() << " " << when;
  EXPECT_EQ(o.lossyScale().x, want.scale.x) << o.path() << " " << when;
}

TEST(WorldTransform, FollowsEveryChangeAboveAndBelow) {
  struct Case {
    const char* what;
    std::function<void(TestWorld&)> change;
  };
  const Case cases[] = {
      {"orbit turned", [](TestWorld& w) { w.obj("/Sun/Orbit").rotate({0, 0, 7.5f}); }},
      {"orbit turned again", [](TestWorld& w) { w.obj("/Sun/Orbit").rotate({0, 0, -120}); }},
      {"sun moved", [](TestWorld& w) { w.obj("/Sun").setLocalPosition({-3, 4, 0}); }},
      {"orbit scaled", [](TestWorld& w) { w.obj("/Sun/Orbit").setLocalScale({0.5f, 1.5f, 1}); }},
      {"target placed in world", [](TestWorld& w) { w.obj("/Sun/Orbit/Target").setPosition({2, 2, 0}); }},
      {"glow turned in world",
       [](TestWorld& w) { w.obj("/Sun/Orbit/Target/Glow").setRotation(Quat::axisAngle(0, 0, 1, 45)); }},
      {"sun turned, then target moved",
       [](TestWorld& w) {
         w.obj("/Sun").setLocalRotation(Quat::axisAngle(0, 0, 1, 10));
         w.obj("/Sun/Orbit/Target").setLocalPosition({0, 3, 0});
       }},
      {"nothing changed", [](TestWorld&) {}},
  };
  TestWorld w;
  w.loadJson(kChain);
  const char* paths[] = {"/Sun", "/Sun/Orbit", "/Sun/Orbit/Target", "/Sun/Orbit/Target/Glow"};
  for (const char* p : paths) expectSame(w.obj(p), "at load");
  for (const Case& c : cases) {
    // Read only the deepest first, then all: a parent worked out for its child is kept right.
    c.change(w);
    expectSame(w.obj("/Sun/Orbit/Target/Glow"), c.what);
    for (const char* p : paths) expectSame(w.obj(p), c.what);
    w.step();
    for (const char* p : paths) expectSame(w.obj(p), std::string(c.what) + ", a frame later");
  }
}

TEST(WorldTransform, LandsWhereTheTreeSays) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Orbit", "position": [1, 0, 0], "children": [{"name": "Target", "position": [2, 0, 0]}]}]})");
  SceneObject& orbit = w.obj("/Orbit");
  SceneObject& target = w.obj("/Orbit/Target");
  EXPECT_NEAR(target.position().x, 3.0f, 1e-6f);  // read once, so a stale copy would show below
  orbit.rotate({0, 0, 90});
  EXPECT_NEAR(target.position().x, 1.0f, 1e-5f);
  EXPECT_NEAR(target.position().y, 2.0f, 1e-5f);
  EXPECT_NEAR(target.rotation().angleZ(), 90.0f, 1e-3f);
  orbit.setLocalScale({2, 2, 1});
  EXPECT_NEAR(target.position().y, 4.0f, 1e-5f);
  EXPECT_FLOAT_EQ(target.lossyScale().x, 2.0f);
  target.setPosition({0, 0, 0});  // world placement under a turned, scaled parent
  EXPECT_NEAR(target.localPosition().x, 0.0f, 1e-5f);
  EXPECT_NEAR(target.localPosition().y, 0.5f, 1e-5f);
  EXPECT_NEAR(target.position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(target.position().y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace of::test
