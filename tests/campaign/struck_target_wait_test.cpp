// An unstruck target whose animator has been fed waits outside the ticks; the touch and its
// object shown again bring it back, and what it leaves behind each frame is what a tick every
// frame would have left.
#include <gtest/gtest.h>

#include <string>

#include "campaign/last_planet.h"
#include "campaign/normal_planet.h"
#include "tests/support/test_world.h"

using namespace of;
using of::test::TestWorld;

namespace {

// The Animator comes before the target component in each object that has both, and targetOf
// depends on that order. Bare has an Animator without a controller, for the case where the target
// can't come to rest.
const char* kTargets = R"({"format": 1, "objects": [
  {"name": "SP1"}, {"name": "SP2"},
  {"name": "Normal", "components": {"Animator": {"controller": "anim/target.json"},
                                    "NormalPlanet": {"ActualShootPlanet": "/SP1"}}},
  {"name": "Last", "components": {"Animator": {"controller": "anim/target.json"},
                                  "LastPlanet": {"ActualShootPlanet": "/SP2"}}},
  {"name": "Bare", "components": {"Animator": {}, "NormalPlanet": {"ActualShootPlanet": "/SP1"}}}]})";

// Pairs a target with the planet it takes out when struck, so that both target classes go through
// the same checks.
struct Target {
  const char* path;
  const char* shootPlanet;
};
const Target kBoth[] = {{"/Normal", "/SP1"}, {"/Last", "/SP2"}};

// Takes the last component of the object, which is the target only as long as nothing is listed
// after it. Returning the base type lets one loop handle NormalPlanet and LastPlanet.
Component& targetOf(TestWorld& w, const std::string& path) { return *w.obj(path).components().back(); }

}  // namespace

TEST(StruckTargetWait, AFedUnstruckTargetLeavesTheTicksAndTheTouchBringsItBackInTheSameFrame) {
  for (const Target& t : kBoth) {
    TestWorld w;
    w.loadJson(kTargets);
    w.step(3);
    Component& target = targetOf(w, t.path);
    auto& anim = w.get<Animator>(t.path);
    EXPECT_FALSE(target.ticking()) << t.path;
    EXPECT_FALSE(anim.getBool("colidido")) << t.path;
    EXPECT_EQ(anim.state, "Idle") << t.path;
    target.onContactBegin(w.obj(t.shootPlanet));
    // The target has to be back as soon as the call returns, before any step, or it would miss the
    // tick of this frame.
    EXPECT_TRUE(target.ticking()) << t.path;
    w.step();
    EXPECT_TRUE(anim.getBool("colidido")) << t.path << ": fed in the frame of the touch";
    EXPECT_EQ(anim.state, "Hit") << t.path;
    EXPECT_FALSE(w.active(t.shootPlanet)) << t.path;
    EXPECT_FALSE(target.ticking()) << t.path << ": the spent planet out, it waits for an activity set";
    // The wake-up again happens inside setActive, and the following step switches the planet off
    // once more.
    w.obj(t.shootPlanet).setActive(true);  // struck, it takes the spent planet out in every frame
    EXPECT_TRUE(target.ticking()) << t.path << ": back at the activity set";
    w.step();
    EXPECT_FALSE(w.active(t.shootPlanet)) << t.path;
    EXPECT_FALSE(target.ticking()) << t.path;
    // Bare has nothing to do with this target, so the wake-up is not filtered by object; the extra
    // tick finds the planet already out and the target goes back to waiting.
    w.obj("/Bare").setActive(false);  // any other object's activity brings it back for one tick
    EXPECT_TRUE(target.ticking()) << t.path;
    w.step();
    EXPECT_FALSE(target.ticking()) << t.path;
  }
}

TEST(StruckTargetWait, ShownAgainItTicksUntilItsAnimatorIsFedAgain) {
  for (const Target& t : kBoth) {
    TestWorld w;
    w.loadJson(kTargets);
    w.step(3);
    Component& target = targetOf(w, t.path);
    auto& anim = w.get<Animator>(t.path);
    w.obj(t.path).setActive(false);
    w.step();
    w.obj(t.path).setActive(true);
    EXPECT_TRUE(target.ticking()) << t.path << ": back when shown";
    // The first tick after the object is shown comes before its animator has read the controller,
    // so that feed doesn't last. The target may rest only after the second step, when the flag has
    // been fed again.
    w.step();
    EXPECT_TRUE(target.ticking()) << t.path << ": its animator read the controller afresh after its tick";
    w.step();
    EXPECT_FALSE(target.ticking()) << t.path << ": fed again, it waits";
    EXPECT_FALSE(anim.getBool("colidido")) << t.path;
    EXPECT_EQ(anim.state, "Idle") << t.path;
  }
}

TEST(StruckTargetWait, ATargetWithoutAControllerKeepsTicking) {
  TestWorld w;
  w.loadJson(kTargets);
  // Five steps are more than the three after which the other targets are already waiting, so a
  // target still ticking here is not just slow to settle.
  w.step(5);
  EXPECT_TRUE(targetOf(w, "/Bare").ticking());
}
