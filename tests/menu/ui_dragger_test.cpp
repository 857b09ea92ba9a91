// The UI element dragger: pick-up under the pointer, the hit-test switch while held,
// the frontmost-only pick, and elements that vanish while held.
#include <gtest/gtest.h>

#include <algorithm>

#include "menu/ui_element_dragger.h"
#include "platform/core/ui/graphics.h"
#include "platform/core/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// A draggable card, a draggable panel covered by an untagged label that is a hit target,
// and a plain backdrop behind everything.
const char* kDragScene = R"({"format": 1, "objects": [
  {"name": "Dragger", "components": {"UIElementDragger": {}}},
  {"name": "Canvas", "children": [
    {"name": "Backdrop", "position": [540, 960], "components": {"RectTransform": {"size": [1080, 1920]}, "Image": {}}},
    {"name": "Card", "tag": "UIDrag", "position": [300, 300], "components": {"RectTransform": {"size": [200, 200]}, "Image": {}}},
    {"name": "Panel", "tag": "UIDrag", "position": [800, 300], "components": {"RectTransform": {"size": [200, 200]}, "Image": {}},
     "children": [{"name": "Label", "components": {"RectTransform": {"size": [100, 60]}, "Text": {"text": "drag me", "raycastTarget": true}}}]}
  ]}
]})";

struct Drag {
  TestWorld w;
  Drag() {
    w.loadJson(kDragScene);
    w.step();
  }
  void frame(PointerEvent::Kind kind, Vec2 at) { w.session().frame({{kind, at}}, 1.0f / 60.0f); }
  void press(Vec2 at) { frame(PointerEvent::Kind::Press, at); }
  void move(Vec2 at) { frame(PointerEvent::Kind::Move, at); }
  void release(Vec2 at) { frame(PointerEvent::Kind::Release, at); }
  Vec3 pos(const char* path) { return w.obj(path).position(); }
  bool hitAt(Vec2 at, const char* path) {
    auto hits = uiHitTest(w.world(), at);
    return std::find(hits.begin(), hits.end(), &w.obj(path)) != hits.end();
  }
};

TEST(UIDragger, PickUpMovesThePivotUnderThePointerInTheSameFrame) {
  Drag d;
  d.press({340, 250});
  EXPECT_EQ(d.pos("/Canvas/Card"), (Vec3{340, 250, 0}));
  d.move({600, 900});
  EXPECT_EQ(d.pos("/Canvas/Card"), (Vec3{600, 900, 0}));
  d.release({610, 905});
  EXPECT_EQ(d.pos("/Canvas/Card"), (Vec3{610, 905, 0})) << "the release frame still follows the pointer";
  d.move({100, 100});
  EXPECT_EQ(d.pos("/Canvas/Card"), (Vec3{610, 905, 0})) << "dropped where it was released";
}

TEST(UIDragger, HeldElementIsLeftOutOfTheHitTestUntilReleased) {
  Drag d;
  d.press({300, 300});
  EXPECT_FALSE(d.w.get<Image>("/Canvas/Card").raycastTarget);
  EXPECT_FALSE(d.hitAt({300, 300}, "/Canvas/Card"));
  EXPECT_TRUE(d.hitAt({300, 300}, "/Canvas/Backdrop")) << "what lies beneath is found";
  d.release({300, 300});
  EXPECT_TRUE(d.w.get<Image>("/Canvas/Card").raycastTarget);
  EXPECT_TRUE(d.hitAt({300, 300}, "/Canvas/Card"));
}

TEST(UIDragger, OnlyTheFrontmostElementCounts) {
  struct Case {
    const char* what;
    Vec2 at;
  };
  // The label covers the panel's centre; the backdrop is untagged; the panel's edge is bare.
  const Case blocked[] = {{"untagged label in front of a tagged panel", {800, 300}},
                          {"untagged backdrop", {540, 1500}}};
  for (const Case& c : blocked) {
    Drag d;
    d.press(c.at);
    d.move({100, 1800});
    EXPECT_EQ(d.pos("/Canvas/Panel"), (Vec3{800, 300, 0})) << c.what;
    EXPECT_EQ(d.pos("/Canvas/Card"), (Vec3{300, 300, 0})) << c.what;
    EXPECT_EQ(d.pos("/Canvas/Backdrop"), (Vec3{540, 960, 0})) << c.what;
  }
  Drag d;
  d.press({880, 380});  // the panel's corner, clear of the label
  d.move({100, 1800});
  EXPECT_EQ(d.pos("/Canvas/Panel"), (Vec3{100, 1800, 0}));
}

TEST(UIDragger, ElementDestroyedWhileHeldIsNeverTouchedAgain) {
  Drag d;
  d.press({300, 300});
  d.w.world().destroy(d.w.obj("/Canvas/Card"));
  d.move({400, 400});  // the card goes at the end of this frame
  ASSERT_EQ(d.w.find("/Canvas/Card"), nullptr);
  // A new element may take the destroyed one's slot; the held reference must not reach it.
  SceneObject& fresh = d.w.world().createObject("Fresh", &d.w.obj("/Canvas"));
  fresh.setPosition({50, 50, 0});
  d.move({700, 1200});
  d.move({710, 1210});
  EXPECT_EQ(fresh.position(), (Vec3{50, 50, 0}));
  EXPECT_EQ(d.pos("/Canvas/Panel"), (Vec3{800, 300, 0}));
  d.release({710, 1210});
  // The dragger works on as before.
  d.press({880, 380});
  EXPECT_EQ(d.pos("/Canvas/Panel"), (Vec3{880, 380, 0}));
}

TEST(UIDragger, ReleaseWithNothingHeldChangesNothing) {
  Drag d;
  d.release({300, 300});  // no press seen
  d.press({540, 1500});   // on the backdrop
  d.release({300, 300});
  EXPECT_EQ(d.pos("/Canvas/Card"), (Vec3{300, 300, 0}));
  EXPECT_TRUE(d.w.get<Image>("/Canvas/Card").raycastTarget);
  EXPECT_TRUE(d.w.get<Image>("/Canvas/Backdrop").raycastTarget);
}

TEST(UIDragger, MissedReleaseGivesTheOldElementBackToTheHitTest) {
  Drag d;
  d.press({300, 300});
  d.w.obj("/Dragger").setActive(false);
  d.release({300, 300});  // the dragger is not ticked and never sees it
  d.w.obj("/Dragger").setActive(true);
  d.press({880, 380});
  EXPECT_TRUE(d.w.get<Image>("/Canvas/Card").raycastTarget);
  EXPECT_FALSE(d.w.get<Image>("/Canvas/Panel").raycastTarget);
  d.move({500, 500});
  EXPECT_EQ(d.pos("/Canvas/Card"), (Vec3{300, 300, 0}));
  EXPECT_EQ(d.pos("/Canvas/Panel"), (Vec3{500, 500, 0}));
}

}  // namespace
}  // namespace of::test
