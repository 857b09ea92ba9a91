// Hook order: creation, start before any tick, inactive objects starting on first
// activation, destruction on unload, survivors, scene loads in a row.
#include <gtest/gtest.h>

#include "tests/core/hook_recorder.h"
#include "tests/support/test_world.h"

namespace of::test {

// Switches an object on or off in its tick, journalling as it goes.
class TickSwitch : public Component {
 public:
  std::string label;
  Ref<SceneObject> target;
  bool turnOn = false;
  void update() override {
    journal().push_back(label + ":tick");
    setActive(target, turnOn);
  }
  BOOST_DESCRIBE_CLASS(TickSwitch, (Component), (label, target, turnOn), (), ())
};
OF_TEST_COMPONENT(TickSwitch);

// Takes another object's recorder out of the ticks or back in, once, when told to.
class TickPauser : public Component {
 public:
  std::string label;
  Ref<HookRecorder> target;
  std::string act;  // "off", "on", "press" (wait for a press) or "activity", done in the next tick
  Ref<SceneObject> toggle;  // switched off or on by the act "switch"
  void update() override {
    journal().push_back(label + ":tick");
    if (act.empty()) return;
    if (act == "switch") {
      if (SceneObject* o = toggle.get()) o->setActive(!o->activeSelf());
    } else if (HookRecorder* r = target.get()) {
      if (act == "press") r->waitForPress();
      else if (act == "activity") r->waitForActivity();
      else r->setTicking(act == "on");
    }
    act.clear();
  }
  BOOST_DESCRIBE_CLASS(TickPauser, (Component), (label, target, act, toggle), (), ())
};
OF_TEST_COMPONENT(TickPauser);

// In its start hook, adds a recorder to another object, shows one or makes a new one.
class StartActor : public Component {
 public:
  std::string act;  // "add", "show" or "make"
  Ref<SceneObject> target;
  void start() override {
    journal().push_back("actor:start");
    if (act == "add") {
      if (SceneObject* o = target.get()) world().addComponent<HookRecorder>(*o).label = "added";
    } else if (act == "show") {
      setActive(target, true);
    } else if (act == "make") {
      world().addComponent<HookRecorder>(world().createObject("Made")).label = "made";
    }
  }
  BOOST_DESCRIBE_CLASS(StartActor, (Component), (act, target), (), ())
};
OF_TEST_COMPONENT(StartActor);

// A recorder by inheritance: it ticks with its base's tick though it declares none itself.
class InheritedRecorder : public HookRecorder {
 public:
  BOOST_DESCRIBE_CLASS(InheritedRecorder, (HookRecorder), (), (), ())
};
OF_TEST_COMPONENT(InheritedRecorder);

namespace {

class Hooks : public ::testing::Test {
 protected:
  void SetUp() override { journal().clear(); }
  std::vector<std::string> take() {
    auto j = journal();
    journal().clear();
    return j;
  }
};

const char* kTwoAndInactive = R"({"format": 1, "objects": [
  {"name": "A", "components": {"HookRecorder": {"label": "a"}}},
  {"name": "B", "components": {"HookRecorder": {"label": "b"}}},
  {"name": "C", "active": false, "components": {"HookRecorder": {"label": "c"}}}
]})";

TEST_F(Hooks, CreationOnLoadThenAllStartsBeforeAnyTick) {
  TestWorld w;
  w.loadJson(kTwoAndInactive);
  // Creation hooks run at load, for inactive objects too.
  EXPECT_EQ(take(), (std::vector<std::string>{"a:create", "b:create", "c:create"}));
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:start", "b:start", "a:tick", "b:tick"}));
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:tick", "b:tick"}));
}

TEST_F(Hooks, InactiveObjectStartsWhenFirstActivatedAndOnlyOnce) {
  TestWorld w;
  w.loadJson(kTwoAndInactive);
  w.step(3);
  take();
  w.obj("/C").setActive(true);
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"c:start", "a:tick", "b:tick", "c:tick"}));
  w.obj("/C").setActive(false);
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:tick", "b:tick"}));
  w.obj("/C").setActive(true);
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:tick", "b:tick", "c:tick"}));
}

TEST_F(Hooks, ComponentAddedAfterQuietFramesStartsNextFrame) {
  TestWorld w;
  w.loadJson(kTwoAndInactive);
  w.step(3);  // nothing left to start: the start pass has gone quiet
  take();
  w.world().addComponent<HookRecorder>(w.obj("/A")).label = "late";
  take();
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"late:start", "a:tick", "late:tick", "b:tick"}));
}

// A start pass visits the objects that came into play or were given a component, yet starts
// what a walk of the whole scene in its order would: a component added or an object shown by a
// start hook starts in the same pass when it lies further on in the scene, in the next pass when
// it lies before, and an object made in a start hook starts in the next frame.
TEST_F(Hooks, WhatAStartHookAddsOrShowsStartsWhereTheSceneOrderSays) {
  struct Case {
    const char* act;
    const char* target;
    std::vector<std::string> sameFrame, nextFrame;
  };
  const Case cases[] = {
      {"add", "/Late", {"actor:start", "added:start"}, {}},
      {"add", "/Early", {"actor:start"}, {"added:start"}},
      {"show", "/LateOff", {"actor:start", "lateOff:start"}, {}},
      {"show", "/EarlyOff", {"actor:start"}, {"earlyOff:start"}},
      {"make", "", {"actor:start"}, {"made:start"}},
  };
  auto starts = [&] {
    std::vector<std::string> out;
    for (const std::string& e : take())
      if (e.size() > 6 && e.compare(e.size() - 6, 6, ":start") == 0) out.push_back(e);
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.act) + " " + c.target);
    TestWorld w;
    std::string target = *c.target ? std::string(", \"target\": \"") + c.target + "\"" : "";
    w.loadJson(R"({"format": 1, "objects": [
      {"name": "Early", "components": {"HookRecorder": {"label": "early"}}},
      {"name": "EarlyOff", "active": false, "components": {"HookRecorder": {"label": "earlyOff"}}},
      {"name": "Actor", "active": false, "components": {"StartActor": {"act": ")" +
               std::string(c.act) + "\"" + target + R"(}}},
      {"name": "Late", "components": {"HookRecorder": {"label": "late"}}},
      {"name": "LateOff", "active": false, "components": {"HookRecorder": {"label": "lateOff"}}}]})");
    w.step(3);  // everything in play has started: the start pass has gone quiet
    take();
    w.obj("/Actor").setActive(true);
    w.step();
    EXPECT_EQ(starts(), c.sameFrame);
    w.step();
    EXPECT_EQ(starts(), c.nextFrame);
    w.step();
    EXPECT_EQ(starts(), std::vector<std::string>{});
  }
}

TEST_F(Hooks, ChildOfInactiveParentIsNotTickedUntilParentActive) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "P", "active": false, "children": [
    {"name": "K", "components": {"HookRecorder": {"label": "k"}}}]}]})");
  w.step(2);
  EXPECT_EQ(take(), (std::vector<std::string>{"k:create"}));
  EXPECT_TRUE(w.obj("/P/K").activeSelf());
  EXPECT_FALSE(w.obj("/P/K").activeInHierarchy());
  w.obj("/P").setActive(true);
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"k:start", "k:tick"}));
}

TEST_F(Hooks, SceneLoadDestroysOldBeforeCreatingNewAndKeepsSurvivors) {
  TestWorld w;
  w.loadScene("Zero");
  w.obj("/Root").setName("Keeper");
  w.obj("/Keeper").keepAcrossLoads();
  w.loadJson(R"({"format": 1, "objects": [{"name": "Old", "components": {"HookRecorder": {"label": "old"}}}]})");
  w.step();
  take();
  w.world().requestLoad("One");
  w.step();  // the load happens at the end of this frame
  auto j = take();
  std::vector<std::string> expected = {"zero:tick", "old:tick", "old:destroy", "one:create", "later:create"};
  EXPECT_EQ(j, expected);
  EXPECT_NE(w.find("/Keeper"), nullptr);
  EXPECT_EQ(w.find("/Old"), nullptr);
  EXPECT_EQ(w.world().activeSceneIndex(), 1);
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"one:start", "zero:tick", "one:tick"}));
}

TEST_F(Hooks, TwoLoadsInARowEachRunTheirHooks) {
  TestWorld w;
  w.loadScene("0");
  w.world().requestLoad(1);
  w.step();
  w.world().requestLoad(0);
  w.step();
  auto j = take();
  std::vector<std::string> expected = {"zero:create", "zero:start", "zero:tick", "zero:destroy", "one:create",
                                       "later:create", "one:start", "one:tick", "one:destroy", "later:destroy",
                                       "zero:create"};
  EXPECT_EQ(j, expected);
  EXPECT_EQ(w.world().activeSceneIndex(), 0);
  EXPECT_EQ(w.world().activeSceneName(), "Zero");
}

TEST_F(Hooks, BadSceneIndexOrNameIsReportedAndTheSceneStays) {
  TestWorld w;
  w.loadScene("Zero");
  for (auto request : {std::function<void()>([&] { w.world().requestLoad(57); }),
                       std::function<void()>([&] { w.world().requestLoad("Level2"); }),
                       std::function<void()>([&] { w.world().requestLoad(-1); })}) {
    w.log().clear();
    request();
    w.step();
    EXPECT_EQ(w.world().activeSceneIndex(), 0);
    EXPECT_NE(w.find("/Root"), nullptr);
    ASSERT_EQ(w.log().lines().size(), 1u);
    EXPECT_NE(w.log().lines()[0].find("staying in the current scene"), std::string::npos) << w.log().lines()[0];
  }
}

TEST_F(Hooks, DeferredDestroyRunsHookAtEndOfFrameAndRefReadsEmpty) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "components": {"HookRecorder": {"label": "a", "other": "/B"}}},
    {"name": "B", "components": {"HookRecorder": {"label": "b"}}}]})");
  w.step();
  take();
  auto& a = w.get<HookRecorder>("/A");
  ASSERT_NE(a.other.get(), nullptr);
  w.world().destroy(w.obj("/B"));
  EXPECT_NE(a.other.peek(), nullptr);  // still there until the frame ends
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:tick", "b:tick", "b:destroy"}));
  EXPECT_EQ(a.other.peek(), nullptr);
  // Acting through the empty reference is skipped and logged once, naming component and field.
  setActive(a.other, false);
  setActive(a.other, true);
  EXPECT_EQ(w.log().count("HookRecorder.other: reference is empty (object gone or never set); action skipped"), 1u);
}

TEST_F(Hooks, SlotReuseDoesNotRevivePastReferences) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "components": {"HookRecorder": {"label": "a", "other": "/B"}}}, {"name": "B"}]})");
  auto& a = w.get<HookRecorder>("/A");
  w.world().destroy(w.obj("/B"));
  w.step();
  SceneObject& fresh = w.world().createObject("New");  // likely takes B's slot
  EXPECT_EQ(a.other.peek(), nullptr);
  EXPECT_NE(&fresh, nullptr);
}

// A reference read again and again keeps finding its target until that is destroyed, whatever
// else is destroyed meanwhile, and never finds what later takes the target's slot.
TEST_F(Hooks, AReferenceReadOftenFollowsDestructionExactly) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "P", "components": {"TickPauser": {"label": "p", "target": "/B"}}},
    {"name": "B", "components": {"HookRecorder": {"label": "b", "other": "/C"}}},
    {"name": "C"}, {"name": "X"}, {"name": "Y", "components": {"HookRecorder": {"label": "y"}}}]})");
  auto& p = w.get<TickPauser>("/P");
  HookRecorder* b = &w.get<HookRecorder>("/B");
  SceneObject* c = &w.obj("/C");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(p.target.peek(), b);
    EXPECT_EQ(b->other.peek(), c);
  }
  w.world().destroy(w.obj("/X"));
  w.world().destroy(w.obj("/Y"));
  w.step();
  EXPECT_EQ(p.target.peek(), b) << "others destroyed";
  EXPECT_EQ(b->other.peek(), c) << "others destroyed";
  w.world().destroy(w.obj("/C"));
  EXPECT_EQ(b->other.peek(), c) << "until the frame ends, a destroyed object is still there";
  w.step();
  EXPECT_EQ(b->other.peek(), nullptr);
  w.world().destroy(w.obj("/B"));
  w.step();
  EXPECT_EQ(p.target.peek(), nullptr);
  for (int i = 0; i < 4; ++i) w.world().addComponent<HookRecorder>(w.world().createObject("New"));  // into freed slots
  EXPECT_EQ(p.target.peek(), nullptr);
  EXPECT_EQ(p.target.get(), nullptr);
}

TEST_F(Hooks, DelayedDestroyCountsScaledTime) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "T", "components": {"HookRecorder": {"label": "t"}}}]})");
  w.world().destroy(w.obj("/T"), 0.5f);
  w.step(29);
  EXPECT_NE(w.find("/T"), nullptr);
  w.world().setTimeScale(0);
  w.step(100);
  EXPECT_NE(w.find("/T"), nullptr) << "frozen time must not run the delay down";
  w.world().setTimeScale(1);
  w.step(1);
  EXPECT_EQ(w.find("/T"), nullptr);
  EXPECT_EQ(journal().back(), "t:destroy");
}

TEST_F(Hooks, TimeScaleZeroStopsScaledTimeNotTicksAndSurvivesLoads) {
  TestWorld w;
  w.loadScene("Zero");
  w.world().setTimeScale(0);
  w.step(5);
  EXPECT_EQ(w.world().time().delta, 0.0f);
  EXPECT_EQ(w.world().time().time, 0.0);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "zero:tick"), 5);
  w.world().requestLoad("One");
  w.step(2);
  EXPECT_EQ(w.world().time().timeScale, 0.0f);
  EXPECT_EQ(std::count(journal().begin(), journal().end(), "one:tick"), 1);
}

TEST_F(Hooks, StallIsClampedToOneBoundedStep) {
  TestWorld w;
  w.loadScene("Zero");
  w.step(1, 5.0f);
  EXPECT_FLOAT_EQ(w.world().time().delta, w.world().time().maxDelta);
}

TEST_F(Hooks, OperationsAreCalledByNameAndUnknownOnesReported) {
  TestWorld w;
  w.loadScene("Zero");
  auto& r = w.get<HookRecorder>("/Root");
  take();
  EXPECT_TRUE(w.world().callOperation(r, "Poke"));
  EXPECT_EQ(take(), (std::vector<std::string>{"zero:poke"}));
  EXPECT_FALSE(w.world().callOperation(r, "Nope"));
  EXPECT_EQ(w.log().lines().back(), "HookRecorder has no operation \"Nope\"");
}

TEST_F(Hooks, FindActiveWithTagSkipsInactive) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "tag": "Music"}, {"name": "B", "tag": "Music", "active": false}, {"name": "C", "tag": "Other"},
    {"name": "P", "children": [{"name": "D", "tag": "Music"}]}]})");
  auto found = w.world().findActiveWithTag("Music");
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->name(), "A");
  EXPECT_EQ(found[1]->name(), "D");
}

TEST_F(Hooks, ATickSwitchingObjectsActsAtOnceWithinTheFrame) {
  TestWorld w;
  // A's switch turns A off before A's child is reached; B's switch turns C on before C is
  // reached, but C has not started, so it starts (and ticks) next frame.
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "components": {"TickSwitch": {"label": "a-switch", "target": "/A"}},
     "children": [{"name": "Kid", "components": {"HookRecorder": {"label": "a"}}}]},
    {"name": "B", "components": {"TickSwitch": {"label": "b-switch", "target": "/C", "turnOn": true}}},
    {"name": "C", "active": false, "components": {"HookRecorder": {"label": "c"}}}
  ]})");
  take();
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"a:start", "a-switch:tick", "b-switch:tick"}));
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"c:start", "b-switch:tick", "c:tick"}));
  w.obj("/A").setActive(true);
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"a-switch:tick", "b-switch:tick", "c:tick"}));
}

TEST_F(Hooks, AnObjectSwitchedOnByAnEarlierTickTicksInTheSamePassOnceStarted) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "S", "components": {"TickSwitch": {"label": "s", "target": "/C", "turnOn": true}}},
    {"name": "C", "components": {"HookRecorder": {"label": "c"}}},
    {"name": "D", "components": {"HookRecorder": {"label": "d"}}}]})");
  w.step();
  take();
  for (int i = 0; i < 2; ++i) {
    w.obj("/C").setActive(false);
    w.step();
    EXPECT_EQ(take(), (std::vector<std::string>{"s:tick", "c:tick", "d:tick"})) << "time " << i;
  }
}

// A component can leave the ticks while it has nothing to do and come back; a change made
// from a tick acts on the rest of that pass: off at once, on if its place is still ahead.
TEST_F(Hooks, AComponentOutOfTheTicksIsSkippedUntilItComesBack) {
  struct Case {
    const char* what;
    std::function<void(TestWorld&)> before;  // done between frames
    std::vector<std::string> ticks;          // the next frame's
  };
  auto early = [](TestWorld& w) -> TickPauser& { return w.get<TickPauser>("/Early"); };
  auto late = [](TestWorld& w) -> TickPauser& { return w.get<TickPauser>("/Late"); };
  const Case cases[] = {
      {"all ticking", [](TestWorld&) {}, {"a:tick", "early:tick", "b:tick", "late:tick"}},
      {"off from outside", [](TestWorld& w) { w.get<HookRecorder>("/B").setTicking(false); },
       {"a:tick", "early:tick", "late:tick"}},
      {"still off", [](TestWorld&) {}, {"a:tick", "early:tick", "late:tick"}},
      {"switched off and on while out", [](TestWorld& w) {
         w.obj("/B").setActive(false);
         w.obj("/B").setActive(true);
       }, {"a:tick", "early:tick", "late:tick"}},
      {"on from outside", [](TestWorld& w) { w.get<HookRecorder>("/B").setTicking(true); },
       {"a:tick", "early:tick", "b:tick", "late:tick"}},
      {"off from a tick ahead of it", [&](TestWorld& w) { early(w).act = "off"; }, {"a:tick", "early:tick", "late:tick"}},
      {"on from a tick behind it", [&](TestWorld& w) { late(w).act = "on"; }, {"a:tick", "early:tick", "late:tick"}},
      {"on since the last frame", [](TestWorld&) {}, {"a:tick", "early:tick", "b:tick", "late:tick"}},
      {"off from a tick behind it", [&](TestWorld& w) { late(w).act = "off"; },
       {"a:tick", "early:tick", "b:tick", "late:tick"}},
      {"on from a tick ahead of it", [&](TestWorld& w) { early(w).act = "on"; },
       {"a:tick", "early:tick", "b:tick", "late:tick"}},
  };
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "A", "components": {"HookRecorder": {"label": "a"}}},
    {"name": "Early", "components": {"TickPauser": {"label": "early", "target": "/B"}}},
    {"name": "B", "components": {"HookRecorder": {"label": "b"}}},
    {"name": "Late", "components": {"TickPauser": {"label": "late", "target": "/B"}}}]})");
  w.step();
  take();
  for (const Case& c : cases) {
    c.before(w);
    w.step();
    EXPECT_EQ(take(), c.ticks) << c.what;
  }
  EXPECT_TRUE(w.get<HookRecorder>("/B").ticking());
}

// A component waiting for a press is back in the first frame whose input went down, before its
// ticks; one waiting for activity is back at once when any object's own activity is set to a new
// value or an object is released, so a change made by a tick ahead of it has it tick in that pass.
TEST_F(Hooks, AWaitingComponentComesBackOnTheEventItWaitsFor) {
  struct Case {
    const char* what;
    std::function<void(TestWorld&)> before;  // done between frames
    std::vector<std::string> ticks;          // the next frame's
  };
  auto early = [](TestWorld& w) -> TickPauser& { return w.get<TickPauser>("/Early"); };
  auto late = [](TestWorld& w) -> TickPauser& { return w.get<TickPauser>("/Late"); };
  const std::vector<std::string> all{"early:tick", "b:tick", "late:tick"}, without{"early:tick", "late:tick"};
  const Case cases[] = {
      {"waiting for a press", [](TestWorld& w) { w.get<HookRecorder>("/B").waitForPress(); }, without},
      {"a pointer moves and goes up", [](TestWorld& w) {
         w.move({1, 1});
         w.release({1, 1});
       }, without},
      {"an object switched off", [](TestWorld& w) { w.obj("/Spare").setActive(false); }, without},
      {"the press", [](TestWorld& w) { w.press({1, 1}); }, all},
      {"held, ticking on", [](TestWorld&) {}, all},
      {"waiting for activity, from a tick behind it", [&](TestWorld& w) { late(w).act = "activity"; }, all},
      {"nothing switched", [](TestWorld& w) { w.release({1, 1}); }, without},
      {"set to the value it has", [](TestWorld& w) { w.obj("/Spare").setActive(false); }, without},
      {"a press", [](TestWorld& w) { w.press({1, 1}); }, without},
      {"switched by a tick ahead of it", [&](TestWorld& w) { early(w).act = "switch"; }, all},
      {"waiting again, from a tick ahead of it", [&](TestWorld& w) { early(w).act = "activity"; }, without},
      {"switched by a tick behind it", [&](TestWorld& w) { late(w).act = "switch"; }, without},
      {"back since the last frame", [](TestWorld&) {}, all},
      {"waiting once more", [](TestWorld& w) { w.get<HookRecorder>("/B").waitForActivity(); }, without},
      {"an object released", [](TestWorld& w) { w.world().destroy(w.obj("/Gone")); }, without},
      {"back after the release", [](TestWorld&) {}, all},
  };
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Early", "components": {"TickPauser": {"label": "early", "target": "/B", "toggle": "/Spare"}}},
    {"name": "B", "components": {"HookRecorder": {"label": "b"}}},
    {"name": "Late", "components": {"TickPauser": {"label": "late", "target": "/B", "toggle": "/Spare"}}},
    {"name": "Spare"}, {"name": "Gone"}]})");
  w.step();
  take();
  for (const Case& c : cases) {
    c.before(w);
    w.step();
    EXPECT_EQ(take(), c.ticks) << c.what;
  }
}

// A component gone while it waits is passed over when its event comes.
TEST_F(Hooks, AWaiterWhoseObjectIsGoneIsSkipped) {
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "B", "components": {"HookRecorder": {"label": "b"}}},
    {"name": "C", "components": {"HookRecorder": {"label": "c"}}}]})");
  w.step();
  w.get<HookRecorder>("/B").waitForPress();
  w.get<HookRecorder>("/B").waitForActivity();
  w.world().destroy(w.obj("/B"));
  w.step();
  take();
  w.press({1, 1});
  w.obj("/C").setActive(false);
  w.obj("/C").setActive(true);
  w.step();
  EXPECT_EQ(take(), (std::vector<std::string>{"c:tick"}));
}

TEST_F(Hooks, TheRegistryKnowsWhichClassesHaveAFrameTick) {
  struct Case {
    const char* cls;
    bool ticks;
  };
  // A class without a tick of its own is never visited by the tick pass; one that inherits a
  // tick must still be.
  const Case cases[] = {{"HookRecorder", true}, {"InheritedRecorder", true}, {"TickSwitch", true},
                        {"SpriteRenderer", false}, {"Rigidbody2D", false}, {"orbitScript", true}};
  for (const Case& c : cases) {
    const ComponentType* t = testRegistry().find(c.cls);
    ASSERT_NE(t, nullptr) << c.cls;
    EXPECT_EQ(t->ticks, c.ticks) << c.cls;
  }
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "I", "components": {"InheritedRecorder": {"label": "i"}}}]})");
  take();
  w.step(2);
  EXPECT_EQ(take(), (std::vector<std::string>{"i:start", "i:tick", "i:tick"}));
}

}  // namespace
}  // namespace of::test
