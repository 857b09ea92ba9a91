// World transforms kept between reads: after any ancestor moves, turns or scales, an object's
// world position, rotation and scale are the same, bit for bit, as composing the local
// transforms down the tree afresh (replays depend on it), and come out where they should.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>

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

bool sameBits(const SceneObject::WorldTransform& a, const SceneObject::WorldTransform& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(WorldTransform, UnturnedSidesKeepEveryBitOfTheProduct) {
  // A turn composed with exactly the identity is taken as it is, and the identity turning a
  // plain offset leaves it: the result must be the general product's, zeros' signs, NaNs and
  // infinities included, for turns and places made of awkward values.
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Root", "children": [{"name": "Orbit", "children": [{"name": "Target"}]}]}]})");
  SceneObject& root = w.obj("/Root");
  SceneObject& orbit = w.obj("/Root/Orbit");
  SceneObject& target = w.obj("/Root/Orbit/Target");
  const float odd[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -2.5f, 1e-42f, -1e-42f, 3e38f, INFINITY, -INFINITY, NAN};
  std::mt19937 rng(7);
  auto pick = [&] {
    std::uniform_int_distribution<int> any(0, 15);
    int i = any(rng);
    if (i < 12) return odd[i];
    return std::uniform_real_distribution<float>(-4, 4)(rng);
  };
  auto turn = [&] {
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
      case 0: return Quat{};
      case 1: return Quat::euler({0, 0, pick()});
      case 2: return Quat{pick(), pick(), pick(), pick()};  // normalized when set
      default: return Quat{pick(), 0, 0, pick()};
    }
  };
  for (int round = 0; round < 20000; ++round) {
    root.setLocalRotation(turn());
    root.setLocalPosition({pick(), pick(), pick()});
    root.setLocalScale({pick(), pick(), pick()});
    orbit.setLocalRotation(turn());
    orbit.setLocalPosition(round % 2 ? Vec3{} : Vec3{pick(), pick(), pick()});
    target.setLocalRotation(round % 3 ? Quat{} : turn());
    target.setLocalPosition({pick(), pick(), round % 2 ? 0.0f : pick()});
    target.setLocalScale({pick(), pick(), pick()});
    // Read the target first on some rounds, so the orbit is worked out on the way up.
    if (round % 2) {
      ASSERT_TRUE(sameBits(target.worldTransform(), composed(target))) << "round " << round;
    }
    ASSERT_TRUE(sameBits(orbit.worldTransform(), composed(orbit))) << "round " << round;
    ASSERT_TRUE(sameBits(target.worldTransform(), composed(target))) << "round " << round;
  }
}

// Placing and turning an object in the world works out its local values from its parent's
// world transform; under a parent turned by exactly the identity the inverse turn is skipped for
// plain values. Both must be what the general formulas give, to the bit, awkward values included.
TEST(WorldTransform, PlacingInTheWorldKeepsEveryBitOfTheGeneralFormula) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "Holder", "children": [{"name": "Shot"}]}]})");
  SceneObject& holder = w.obj("/Holder");
  SceneObject& shot = w.obj("/Holder/Shot");
  const float odd[] = {0.0f, -0.0f, 1.0f, -1.0f, 0.5f, -2.5f, 1e-42f, -1e-42f, 3e38f, INFINITY, -INFINITY, NAN};
  std::mt19937 rng(11);
  auto pick = [&] {
    std::uniform_int_distribution<int> any(0, 15);
    int i = any(rng);
    if (i < 12) return odd[i];
    return std::uniform_real_distribution<float>(-4, 4)(rng);
  };
  auto turn = [&] {
    switch (std::uniform_int_distribution<int>(0, 3)(rng)) {
      case 0: return Quat{};
      case 1: return Quat::euler({0, 0, pick()});
      case 2: return Quat{pick(), pick(), pick(), pick()};
      default: return Quat{pick(), 0, 0, pick()};
    }
  };
  auto sameBits = [](const auto& a, const auto& b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  int unturned = 0;
  for (int round = 0; round < 20000; ++round) {
    holder.setLocalRotation(round % 2 ? Quat{} : turn());
    holder.setLocalPosition({pick(), pick(), pick()});
    holder.setLocalScale(round % 3 ? Vec3{1, 1, 1} : Vec3{pick(), pick(), pick()});
    const SceneObject::WorldTransform above = holder.worldTransform();
    const Quat one{};
    if (std::memcmp(&above.rotation, &one, sizeof(Quat)) == 0) ++unturned;
    const Vec3 at{pick(), pick(), round % 2 ? 0.0f : pick()};
    shot.setPosition(at);
    Vec3 d = above.rotation.inverse().rotate(at - above.position);
    Vec3 s = above.scale;
    Vec3 want{s.x != 0 ? d.x / s.x : 0, s.y != 0 ? d.y / s.y : 0, s.z != 0 ? d.z / s.z : 0};
    ASSERT_TRUE(sameBits(shot.localPosition(), want)) << "round " << round;
    const Quat facing = turn();
    shot.setRotation(facing);
    ASSERT_TRUE(sameBits(shot.localRotation(), (above.rotation.inverse() * facing).normalized())) << "round " << round;
  }
  EXPECT_GT(unturned, 5000) << "the unturned holder's way is taken often";
}

}  // namespace
}  // namespace of::test
