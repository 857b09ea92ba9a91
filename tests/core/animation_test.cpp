// Animation state machines: transitions from parameters, clip poses, unknown parameters
// and controller file errors.
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/anim/anim_controller.h"
#include "platform/core/anim/animation_system.h"
#include "platform/core/render/animator.h"
#include "tests/support/test_world.h"

namespace {

const char* kTarget = R"({"format": 1, "objects": [
  {"name": "Target", "components": {"Animator": {"controller": "anim/target.json"}}}
]})";

TEST(Animator, TransitionsFollowParameters) {
  of::test::TestWorld w;
  w.loadJson(kTarget);
  w.step();
  auto& a = w.get<of::Animator>("/Target");
  ASSERT_TRUE(a.controllerLoaded);
  EXPECT_EQ(a.state, "Idle");
  w.step(30);  // half way up the breathing loop
  EXPECT_NEAR(a.pose.scale.x, 1.1f, 0.02f);

  a.setBool("colidido", true);
  w.step();
  EXPECT_EQ(a.state, "Hit");
  w.step(15);  // a quarter second into the hit: half faded, half red
  EXPECT_NEAR(a.pose.tint.a, 0.5f, 0.05f);
  EXPECT_NEAR(a.pose.tint.g, 0.5f, 0.05f);
  w.step(20);  // the clip played once, so it moves on by itself
  EXPECT_EQ(a.state, "Gone");
  EXPECT_FLOAT_EQ(a.pose.tint.a, 0.0f);
}

TEST(Animator, IntegerConditionsAndAnyState) {
  struct Case {
    int32_t stage;
    const char* state;
  };
  // Applied in order to one animator: any-state entry, staying put, leaving by "less", then "equals".
  const Case steps[] = {{1, "Idle"}, {2, "Big"}, {5, "Big"}, {-1, "Small"}, {0, "Idle"}, {3, "Big"}};
  of::test::TestWorld w;
  w.loadJson(kTarget);
  w.step();
  auto& a = w.get<of::Animator>("/Target");
  for (const Case& c : steps) {
    a.setInteger("Stage", c.stage);
    w.step(2);
    EXPECT_EQ(a.state, c.state) << "Stage " << c.stage;
  }
  // The any-state transition does not restart the state it leads to.
  w.step(30);
  EXPECT_GT(a.stateTime, 0.5f);
  EXPECT_NEAR(a.pose.rotation, a.stateTime * 90.0f, 1.0f);
  EXPECT_FLOAT_EQ(a.pose.scale.x, 2.0f);
}

TEST(Animator, UnknownParameterIsReportedOnceAndIgnored) {
  of::test::TestWorld w;
  w.loadJson(kTarget);
  w.step();
  auto& a = w.get<of::Animator>("/Target");
  for (int i = 0; i < 5; ++i) {
    a.setBool("MissBool", true);
    w.step();
  }
  EXPECT_EQ(w.log().count("/Target: animator has no parameter \"MissBool\""), 1u);
  EXPECT_FALSE(a.parameters.count("MissBool"));
  EXPECT_EQ(a.state, "Idle");
}

TEST(Animator, ParameterSetBeforeTheControllerIsReadIsKeptOrReported) {
  of::test::TestWorld w;
  w.loadJson(kTarget);
  auto& a = w.get<of::Animator>("/Target");
  a.setBool("colidido", true);  // as a start hook would, before the first frame
  a.setInteger("Nope", 3);
  w.step();
  EXPECT_EQ(a.state, "Hit");
  EXPECT_EQ(w.log().count("/Target: animator has no parameter \"Nope\""), 1u);
}

// An effect that plays once when shown plays again from its start each time it is shown
// again, also when hidden and shown within one frame; its parameters are kept.
TEST(Animator, ShownAgainPlaysAfreshWithItsParameters) {
  of::test::TestWorld w;
  w.loadJson(kTarget);
  auto& a = w.get<of::Animator>("/Target");
  a.setBool("colidido", true);
  w.step(40);
  ASSERT_EQ(a.state, "Gone");
  struct Case {
    const char* how;
    int framesHidden;
  } cases[] = {{"within one frame", 0}, {"for a while", 20}};
  for (const Case& c : cases) {
    w.obj("/Target").setActive(false);
    w.step(c.framesHidden);
    w.obj("/Target").setActive(true);
    w.step();
    EXPECT_EQ(a.state, "Hit") << c.how;  // from the initial state, on by the kept "colidido"
    EXPECT_LT(a.stateTime, 0.02f) << c.how;
    w.step(40);
    EXPECT_EQ(a.state, "Gone") << c.how;
  }
}

// Parameters set every frame to what they already are change nothing, so the transitions are
// looked at again only when a value, the state or the clip's end changes; none is ever missed.
TEST(Animator, QuietFramesNeverHideATransition) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, int32_t>> sets;  // applied before each of the frames
    int frames;
    const char* state;
  };
  const Case cases[] = {
      {"the same value every frame", {{"colidido", 0}, {"Stage", 0}}, 90, "Idle"},
      {"set and set back before the frame", {{"colidido", 1}, {"colidido", 0}}, 3, "Idle"},
      {"a value changed after the quiet spell", {{"colidido", 1}}, 1, "Hit"},
      {"the clip's end, with nothing set", {}, 40, "Gone"},
      {"an any-state entry", {{"Stage", 2}}, 1, "Big"},
      {"held, then left by a new value", {{"Stage", 2}}, 30, "Big"},
      {"left by a new value", {{"Stage", -1}}, 1, "Small"},
      {"back to the start", {{"Stage", 0}, {"colidido", 0}}, 1, "Idle"},
  };
  of::test::TestWorld w;
  w.loadJson(kTarget);
  w.step();
  auto& a = w.get<of::Animator>("/Target");
  for (const Case& c : cases) {
    for (int f = 0; f < c.frames; ++f) {
      for (auto& [name, v] : c.sets) {
        if (std::string(name) == "colidido") a.setBool(name, v != 0);
        else a.setInteger(name, v);
      }
      w.step();
    }
    EXPECT_EQ(a.state, c.state) << c.what;
  }
}

// A clip played once rests on its last pose, and a looping one keeps moving.
TEST(Animator, PoseRestsAtTheEndOfAClipPlayedOnce) {
  of::test::TestWorld w;
  w.loadJson(kTarget);
  w.step();
  auto& a = w.get<of::Animator>("/Target");
  w.step(30);
  float breathing = a.pose.scale.x;
  w.step(15);
  EXPECT_NE(a.pose.scale.x, breathing) << "the looping clip moves on";
  a.setBool("colidido", true);
  w.step(25);
  ASSERT_EQ(a.state, "Hit");
  EXPECT_NEAR(a.pose.tint.a, 0.2f, 0.05f);
  w.step(60);
  ASSERT_EQ(a.state, "Gone");
  for (int i = 0; i < 3; ++i) {
    w.step();
    EXPECT_FLOAT_EQ(a.pose.tint.a, 0.0f);
    EXPECT_FLOAT_EQ(a.pose.scale.x, 1.0f);
  }
}

// Only the animators of objects in play are advanced, in the order they were made; one on an
// object switched off (or under one) is left exactly as it was, and shown again plays afresh.
TEST(Animator, OnlyAnimatorsInPlayAreAdvancedInTheOrderMade) {
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "components": {"Animator": {"controller": "anim/target.json"}}},
    {"name": "P", "children": [{"name": "B", "components": {"Animator": {"controller": "anim/target.json"}}}]},
    {"name": "C", "components": {"Animator": {"controller": "anim/target.json"}}},
    {"name": "D", "active": false, "components": {"Animator": {"controller": "anim/target.json"}}}]})");
  auto* system = w.world().system<of::AnimationSystem>();
  ASSERT_NE(system, nullptr);
  auto& a = w.get<of::Animator>("/A");
  auto& b = w.get<of::Animator>("/P/B");
  auto& c = w.get<of::Animator>("/C");
  auto& d = w.get<of::Animator>("/D");
  using List = std::vector<of::Animator*>;
  EXPECT_EQ(system->playing(), (List{&a, &b, &c}));
  w.step(10);
  struct Case {
    const char* what;
    std::function<void()> off, on;
  };
  const Case cases[] = {
      {"its own object switched off", [&] { w.obj("/P/B").setActive(false); }, [&] { w.obj("/P/B").setActive(true); }},
      {"its parent switched off", [&] { w.obj("/P").setActive(false); }, [&] { w.obj("/P").setActive(true); }},
  };
  for (const Case& k : cases) {
    k.off();
    EXPECT_EQ(system->playing(), (List{&a, &c})) << k.what;
    float held = b.stateTime;
    of::AnimPose pose = b.pose;
    float aBefore = a.stateTime;
    w.step(7);
    EXPECT_EQ(b.stateTime, held) << k.what;
    EXPECT_EQ(b.pose.scale.x, pose.scale.x) << k.what;
    EXPECT_GT(a.stateTime, aBefore) << k.what << ": the others play on";
    k.on();
    EXPECT_EQ(system->playing(), (List{&a, &b, &c})) << k.what << ": back in its place";
    w.step();
    EXPECT_EQ(b.state, "Idle") << k.what;
    EXPECT_LT(b.stateTime, 0.02f) << k.what << ": played afresh";
  }
  w.obj("/D").setActive(true);
  EXPECT_EQ(system->playing(), (List{&a, &b, &c, &d}));
  w.world().destroy(w.obj("/A"));
  w.step();
  EXPECT_EQ(system->playing(), (List{&b, &c, &d}));
}

// A clip played once that has reached its end, with no way out under the parameters it has,
// rests: its pose stays, the time in the state still grows by each frame's delta exactly, and
// the first parameter change that opens a way out is taken in that frame.
TEST(Animator, AClipAtRestKeepsItsTimeAndLeavesOnTheFirstChange) {
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "components": {"Animator": {"controller": "anim/fade_once.json"}}}]})");
  auto& a = w.get<of::Animator>("/A");
  w.step(40);  // past the clip's half second
  ASSERT_EQ(a.state, "Fade");
  EXPECT_EQ(a.pose.tint.a, 0.0f);
  EXPECT_EQ(a.pose.scale.x, 2.0f);
  for (int i = 0; i < 30; ++i) {
    float before = a.stateTime;
    w.step();
    EXPECT_EQ(a.stateTime, before + w.world().time().delta) << "frame " << i;
    EXPECT_EQ(a.pose.tint.a, 0.0f);
  }
  a.setBool("again", false);  // the same value: still at rest
  w.step();
  EXPECT_EQ(a.state, "Fade");
  a.setBool("again", true);
  w.step();
  EXPECT_EQ(a.state, "Back");
  EXPECT_LT(a.stateTime, 0.02f);
  w.step(30);
  EXPECT_EQ(a.pose.tint.a, 1.0f) << "the next clip plays to its end";
}

// An animator at rest is kept apart from the ones a frame advances; a parameter change, a
// swapped controller path or its object shown again puts it back, and its time in the state is
// the sum of the frames' deltas as if it had been advanced in every one of them.
TEST(Animator, AnAnimatorAtRestIsKeptApartUntilWhatItRestsOnChanges) {
  struct Case {
    const char* what;
    std::function<void(of::test::TestWorld&, of::Animator&)> change;
    bool resting;       // after the next frame
    const char* state;  // after the next frame
  };
  const Case cases[] = {
      {"nothing", [](of::test::TestWorld&, of::Animator&) {}, true, "Fade"},
      {"a parameter set to the value it has", [](of::test::TestWorld&, of::Animator& a) { a.setBool("again", false); },
       true, "Fade"},
      {"a parameter changed", [](of::test::TestWorld&, of::Animator& a) { a.setBool("again", true); }, false, "Back"},
      {"the controller path swapped", [](of::test::TestWorld&, of::Animator& a) { a.controller = "anim/missing.json"; },
       false, "Fade"},
      {"the controller path set to the one it has",
       [](of::test::TestWorld&, of::Animator& a) { a.controller = "anim/fade_once.json"; }, true, "Fade"},
      {"the controller path read into its field as a scene file's is",
       [](of::test::TestWorld& w, of::Animator& a) {
         of::ValueReader reader;
         const of::ComponentType* type = w.world().registry().find("Animator");
         ASSERT_NE(type, nullptr);
         ASSERT_TRUE(type->fields.at("controller").read(a, nlohmann::json("anim/missing.json"), reader));
       },
       false, "Fade"},
      {"shown again", [](of::test::TestWorld& w, of::Animator&) {
         w.obj("/A").setActive(false);
         w.obj("/A").setActive(true);
       }, false, "Fade"},
  };
  for (const Case& c : cases) {
    of::test::TestWorld w;
    w.loadJson(R"({"format": 1, "objects": [
      {"name": "A", "components": {"Animator": {"controller": "anim/fade_once.json"}}},
      {"name": "B", "components": {"Animator": {"controller": "anim/fade_once.json"}}}]})");
    auto* system = w.world().system<of::AnimationSystem>();
    auto& a = w.get<of::Animator>("/A");
    auto& b = w.get<of::Animator>("/B");
    w.step(40);  // past the clip's half second: both rest
    using List = std::vector<of::Animator*>;
    ASSERT_EQ(system->resting().size(), 2u) << c.what;
    float sum = a.stateTime;
    for (int i = 0; i < 5; ++i) {
      w.step();
      sum += w.world().time().delta;
    }
    EXPECT_EQ(a.stateTime, sum) << c.what << ": every frame's delta added, one after another";
    c.change(w, a);
    w.step();
    EXPECT_EQ(a.state, c.state) << c.what;
    const List& resting = system->resting();
    EXPECT_EQ(std::find(resting.begin(), resting.end(), &a) != resting.end(), c.resting) << c.what;
    EXPECT_NE(std::find(resting.begin(), resting.end(), &b), resting.end()) << c.what << ": the other still rests";
    EXPECT_EQ(system->playing(), (List{&a, &b})) << c.what;
  }
}

// Hidden while at rest, an animator leaves both lists and its time stands still.
TEST(Animator, AnAnimatorHiddenAtRestIsNotAdvanced) {
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "components": {"Animator": {"controller": "anim/fade_once.json"}}}]})");
  auto* system = w.world().system<of::AnimationSystem>();
  auto& a = w.get<of::Animator>("/A");
  w.step(40);
  ASSERT_EQ(system->resting().size(), 1u);
  w.obj("/A").setActive(false);
  float held = a.stateTime;
  w.step(5);
  EXPECT_TRUE(system->resting().empty());
  EXPECT_TRUE(system->playing().empty());
  EXPECT_EQ(a.stateTime, held);
  w.world().destroy(w.obj("/A"));
  w.step();
  EXPECT_TRUE(system->resting().empty());
}

// A controller path changed while the animator plays is read at the next frame, also when the
// new path is as long as the old one and differs only in its middle or its last bytes.
TEST(Animator, ChangedControllerPathIsReadAtTheNextFrame) {
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "components": {"Animator": {"controller": "anim/swap_a.json"}}}]})");
  w.step(3);
  auto& a = w.get<of::Animator>("/A");
  EXPECT_FLOAT_EQ(a.pose.scale.x, 1.0f);
  struct Case {
    const char* path;
    float scale;
  };
  for (Case c : {Case{"anim/swap_b.json", 2}, Case{"anim/swap_a.json", 1}, Case{"anim/swap_longer_1.json", 3},
                 Case{"anim/swap_longer_2.json", 4}, Case{"anim/swap_longer_1.json", 3}}) {
    a.controller = c.path;
    w.step(2);
    EXPECT_EQ(a.resolvedPath, c.path);
    EXPECT_FLOAT_EQ(a.pose.scale.x, c.scale) << c.path;
  }
  // The same length, one byte changed.
  std::string path = a.controller;
  path[path.size() - 2] = 'a';  // "anim/swap_longer_1.jsan" does not exist
  a.controller = path;
  w.step();
  EXPECT_EQ(a.resolvedPath, "anim/swap_longer_1.jsan");
  EXPECT_EQ(a.resolved, nullptr);
}

// Swapped to a controller without the state it is in, an animator starts again in the new
// controller's initial state and says so, instead of failing the frame.
TEST(Animator, SwappedToAControllerWithoutItsStateStartsAgain) {
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "components": {"Animator": {"controller": "anim/fade_once.json"}}}]})");
  w.step(3);
  auto& a = w.get<of::Animator>("/A");
  ASSERT_EQ(a.state, "Fade");
  a.controller = "anim/swap_b.json";  // only "Still"
  w.step(2);
  EXPECT_EQ(a.state, "Still");
  EXPECT_FLOAT_EQ(a.pose.scale.x, 2.0f);
  EXPECT_EQ(w.log().count("/A: animator's controller anim/swap_b.json has no state \"Fade\"; it starts again in \"Still\""), 1u);
}

TEST(AnimController, FileErrorsNameTheField) {
  struct Case {
    const char* json;
    const char* error;
  } cases[] = {
      {R"({"states": {"A": {}}})", "/initial: expected the name of the first state"},
      {R"({"initial": "B", "states": {"A": {}}})", "/initial: no state \"B\""},
      {R"({"initial": "A", "states": {"A": {"alpha": [[0]]}}})", "/states/A/alpha/0: expected [time, value]"},
      {R"({"initial": "A", "states": {"A": {"spin": []}}})", "/states/A/spin: unknown clip field"},
      {R"({"initial": "A", "states": {"A": {}}, "transitions": [{"from": "A", "to": "C"}]})",
       "/transitions/0/to: no state \"C\""},
      {R"({"initial": "A", "states": {"A": {}}, "transitions": [{"from": "any", "to": "A", "when": [{"parameter": "x", "equals": 1}]}]})",
       "/transitions/0/when/0/parameter: no parameter \"x\" is declared"},
      {R"({"parameters": {"b": false}, "initial": "A", "states": {"A": {}}, "transitions": [{"from": "A", "to": "A", "when": [{"parameter": "b", "greater": 0}]}]})",
       "/transitions/0/when/0/greater: a bool parameter takes \"equals\": true or false"},
      {R"({"parameters": {"f": 1.5}, "initial": "A", "states": {"A": {}}})",
       "/parameters/f: a default is true/false (bool) or a whole number (int)"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(of::AnimController::parse(c.json, error).has_value()) << c.json;
    EXPECT_EQ(error, c.error) << c.json;
  }
}

TEST(AnimController, MissingFileIsReportedOnceAndTheAnimatorStaysStill) {
  of::test::TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "components": {"Animator": {"controller": "anim/none.json"}}},
    {"name": "B", "components": {"Animator": {"controller": "anim/none.json"}}}]})");
  w.step(3);
  size_t said = 0;
  for (auto& l : w.log().lines()) said += l.find("anim/none.json: cannot read the animation controller") != std::string::npos;
  EXPECT_EQ(said, 1u);
  EXPECT_FALSE(w.get<of::Animator>("/A").controllerLoaded);
}

}  // namespace
