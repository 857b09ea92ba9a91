// The UI rules without a window: the hit test, sliders and button clicks.
#include <gtest/gtest.h>

#include "platform/core/ui/button.h"
#include "platform/core/ui/graphics.h"
#include "platform/core/ui/ui_system.h"
#include "tests/support/test_world.h"

namespace {

// Records clicks for the button test. The onClick entry in kPanel finds it through the strings
// "ClickCounter" and "Hit", so renaming the class or the method means changing that JSON too.
class ClickCounter : public of::Component {
 public:
  int32_t clicks = 0;
  void Hit() { ++clicks; }
  BOOST_DESCRIBE_CLASS(ClickCounter, (of::Component), (clicks, Hit), (), ())
};
OF_TEST_COMPONENT(ClickCounter);

// Back panel, a button in front of it, and a decoration on top whose hit-test switch is off.
const char* kPanel = R"({"format": 1, "objects": [
  {"name": "Canvas", "children": [
    {"name": "Back", "position": [540, 960], "components": {"RectTransform": {"size": [1080, 1920]}, "Image": {}}},
    {"name": "Go", "position": [540, 1000], "components": {
      "RectTransform": {"size": [400, 200]}, "Image": {"shape": "RoundedRect"},
      "Button": {"onClick": [{"object": "/Logic", "component": "ClickCounter", "operation": "Hit"}]}},
     "children": [{"name": "Label", "components": {"RectTransform": {"size": [400, 200]}, "Text": {"text": "GO"}}}]},
    {"name": "Glow", "position": [540, 1000], "components": {"RectTransform": {"size": [600, 300]}, "Image": {"raycastTarget": false}}}
  ]},
  {"name": "Logic", "components": {"ClickCounter": {}}}
]})";

// Keeps the order uiHitTest returns, so comparing the result checks front-to-back order as well as
// which objects were hit.
std::vector<std::string> namesUnder(of::World& w, of::Vec2 p) {
  std::vector<std::string> out;
  for (auto* o : of::uiHitTest(w, p)) out.push_back(o->name());
  return out;
}

// Go spans 340..740 by 900..1100 around its centre, so {540, 1000} lies within Go, Glow and Back,
// while {100, 100} lies within Back alone. Label covers the same area as Go, yet is not expected
// in the list.
TEST(UiHitTest, FrontmostFirstAndSwitchedOffImagesSkipped) {
  of::test::TestWorld w;
  w.loadJson(kPanel);
  EXPECT_EQ(namesUnder(w.world(), {540, 1000}), (std::vector<std::string>{"Go", "Back"}));
  EXPECT_EQ(namesUnder(w.world(), {100, 100}), (std::vector<std::string>{"Back"}));
  // Switching the decoration on puts it in front.
  w.get<of::Image>("/Canvas/Glow").raycastTarget = true;
  EXPECT_EQ(namesUnder(w.world(), {540, 1000}), (std::vector<std::string>{"Glow", "Go", "Back"}));
  // Inactive elements are not hit.
  w.obj("/Canvas/Go").setActive(false);
  EXPECT_EQ(namesUnder(w.world(), {540, 1000}), (std::vector<std::string>{"Glow", "Back"}));
}

TEST(UiButton, ClickCallsTheNamedOperationAndADragOffDoesNot) {
  struct Case {
    const char* what;
    of::Vec2 press, release;
    int clicks;
  } cases[] = {
      {"press and release on the button", {540, 1000}, {560, 1010}, 1},
      {"press on it, drag off, release", {540, 1000}, {540, 1500}, 0},
      {"press off it, release on it", {540, 1500}, {540, 1000}, 0},
  };
  // A fresh world per case starts clicks at 0 and lets no press carry over.
  for (const Case& c : cases) {
    of::test::TestWorld w;
    w.loadJson(kPanel);
    w.pressScreen(c.press, 1);
    w.releaseScreen(c.release, 4);
    w.step(2);
    // After two steps the press has arrived but the release, due at 4, has not, so the look
    // depends on the press point alone. Only the two cases that start on Go have y equal to 1000.
    EXPECT_EQ(w.get<of::Button>("/Canvas/Go").pressedLook(), c.press.y == 1000) << c.what;
    w.step(4);
    EXPECT_EQ(w.get<ClickCounter>("/Logic").clicks, c.clicks) << c.what;
    EXPECT_FALSE(w.get<of::Button>("/Canvas/Go").pressedLook()) << c.what;
  }
}

// The point is over Go, so this also shows that a press landing on a button still reaches the
// world's input, both as the pointer and as "Fire".
TEST(UiButton, PressReachesComponentsThatReadThePointer) {
  of::test::TestWorld w;
  w.loadJson(kPanel);
  w.pressScreen({540, 1000});
  w.step();
  EXPECT_TRUE(w.world().input().pressed());
  EXPECT_TRUE(w.world().input().getButtonDown("Fire"));
}

TEST(UiSlider, ValueStaysInRangeAndRoundsWithWholeNumbers) {
  struct Case {
    float min, max;
    bool whole;
    float set, expect;
  } cases[] = {
      {0, 30, false, 12.25f, 12.25f}, {0, 30, false, -4, 0},   {0, 30, false, 31, 30},
      {0, 30, true, 12.4f, 12},       {0, 30, true, 12.5f, 13}, {0, 30, true, 99, 30},
      {-5, 5, true, -5.4f, -5},       {2, 2, false, 7, 2},
  };
  // Limits apply with and without whole numbers: 31 becomes 30 and -4 becomes 0. A half goes up,
  // 12.5 to 13, where rounding to even would give 12. Equal ends leave one value, so 7 in 2..2
  // becomes 2.
  for (const Case& c : cases) {
    of::Slider s;
    s.minValue = c.min;
    s.maxValue = c.max;
    s.wholeNumbers = c.whole;
    s.setValue(c.set);
    EXPECT_FLOAT_EQ(s.value(), c.expect) << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.set;
  }
}

}  // namespace
