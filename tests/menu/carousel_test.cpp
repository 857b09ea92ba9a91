// The galaxy carousel: position codes, the galaxy on show, the end buttons, the move
// lockout and the animation parameter "A", driven through the menu's real buttons.
#include <gtest/gtest.h>

#include <string>

#include "menu/animation_parameters.h"
#include "menu/background_infinito.h"
#include "menu/button_script.h"
#include "menu/controle_galaxys.h"
#include "menu/disable_button_script.h"
#include "menu/galaxy_rotation.h"
#include "tests/support/test_world.h"

namespace of::test {
namespace {

// Forward and back buttons inside the button group, each bound to both components as the
// menu binds them; the objects of galaxies 3 and 4 start hidden.
const char* kCarousel = R"({"format": 1, "objects": [
  {"name": "Carousel", "components": {
    "ButtonScript": {"Buttons": "/Canvas/Buttons"},
    "ControleGalaxys": {"buttonScript": ".",
      "GalaxyName1": "/G1/Name", "GalaxyButton1": "/G1/Enter", "Description1": "/G1/Description",
      "GalaxyName2": "/G2/Name", "GalaxyButton2": "/G2/Enter", "Description2": "/G2/Description",
      "GalaxyName3": "/G3/Name", "GalaxyButton3": "/G3/Enter", "Description3": "/G3/Description",
      "GalaxyName4": "/G4/Name", "GalaxyButton4": "/G4/Enter", "Description4": "/G4/Description"},
    "DisableButtonScript": {"FWButton": "/Canvas/Buttons/Forward", "BACKButton": "/Canvas/Buttons/Back"},
    "Animator": {},
    "AnimationParameters": {"controle": "."}}},
  {"name": "Background", "components": {"SpriteRenderer": {"shape": "Starfield"},
    "backgroundInfinito": {"buttonScript": "/Carousel", "bgRend": "."}}},
  {"name": "Canvas", "children": [{"name": "Buttons", "children": [
    {"name": "Forward", "position": [900, 1700], "components": {"RectTransform": {"size": [200, 200]}, "Image": {},
      "Button": {"onClick": [{"object": "/Carousel", "component": "ButtonScript", "operation": "NEXTButton"},
                             {"object": "/Carousel", "component": "DisableButtonScript", "operation": "FowardButtonClick"}]}}},
    {"name": "Back", "position": [180, 1700], "components": {"RectTransform": {"size": [200, 200]}, "Image": {},
      "Button": {"onClick": [{"object": "/Carousel", "component": "ButtonScript", "operation": "BACKButton"},
                             {"object": "/Carousel", "component": "DisableButtonScript", "operation": "BackButtonClick"}]}}}]}]},
  {"name": "G1", "children": [{"name": "Name"}, {"name": "Enter"}, {"name": "Description"}]},
  {"name": "G2", "children": [{"name": "Name", "active": false}, {"name": "Enter", "active": false}, {"name": "Description", "active": false}]},
  {"name": "G3", "children": [{"name": "Name", "active": false}, {"name": "Enter", "active": false}, {"name": "Description", "active": false}]},
  {"name": "G4", "children": [{"name": "Name", "active": false}, {"name": "Enter", "active": false}, {"name": "Description", "active": false}]}
]})";

// Screen points at the centres of the two buttons in the scene above; they must change together
// with the positions there.
const Vec2 kForward{900, 1700}, kBack{180, 1700};

// Loads the scene and runs one frame, so a test starts with the end buttons and galaxies already
// settled. The scene text leaves Back active, yet it has to be hidden by the time a test first
// looks.
struct Carousel {
  TestWorld w;
  Carousel() {
    w.loadJson(kCarousel);
    w.step();
  }
  ButtonScript& buttons() { return w.get<ButtonScript>("/Carousel"); }
  DisableButtonScript& ends() { return w.get<DisableButtonScript>("/Carousel"); }
  // Press and release over a button: the click lands in the second frame.
  void click(Vec2 at) {
    w.pressScreen(at);
    w.step();
    w.releaseScreen(at);
    w.step();
  }
  // Steps until the lockout flag clears, then once more, so that components reading the flag have
  // seen it cleared whatever their update order. There is no frame limit: with the time scale at
  // zero during a lockout this would never return.
  void waitOutLockout() {
    while (buttons().Gatilho) w.step();
    w.step();
  }
  // True only when all three objects match the asked state. A mixed galaxy gives false for both
  // states, so "not shown" does not mean "hidden".
  bool galaxyObjects(int g, bool active) {
    std::string root = "/G" + std::to_string(g);
    return w.obj(root + "/Name").activeSelf() == active && w.obj(root + "/Enter").activeSelf() == active &&
           w.obj(root + "/Description").activeSelf() == active;
  }
  // The galaxy whose three objects are shown, when exactly one is; 0 otherwise.
  int galaxyShown() {
    int shown = 0, count = 0;
    // A galaxy that is not fully shown must be fully hidden, or the test fails here. Two galaxies
    // shown at once give 0, the same as none.
    for (int g = 1; g <= 4; ++g)
      if (galaxyObjects(g, true)) shown = g, ++count;
      else EXPECT_TRUE(galaxyObjects(g, false)) << "galaxy " << g << " half shown";
    return count == 1 ? shown : 0;
  }
};

TEST(Carousel, ForwardForwardBackThroughTheButtons) {
  Carousel c;
  EXPECT_EQ(c.buttons().AMathResult, 0);
  EXPECT_EQ(c.galaxyShown(), 1);
  EXPECT_EQ(c.ends().ButtonsSum, 0);

  auto& bg = c.w.get<backgroundInfinito>("/Background");
  EXPECT_EQ(bg.velocidade, 0.0f);

  struct Move {
    Vec2 button;
    int code, galaxy, sum;
    float scroll;
  };
  // A forward code n shows galaxy n + 1, and a back code -n shows galaxy n. So from code 2 (galaxy
  // 3) the back button gives -2, which is galaxy 2 again, while the sum just drops from 2 to 1.
  const Move moves[] = {{kForward, 1, 2, 1, 0.5f}, {kForward, 2, 3, 2, 0.5f}, {kBack, -2, 2, 1, -0.5f}};
  for (const Move& m : moves) {
    c.click(m.button);
    EXPECT_TRUE(c.buttons().Gatilho);
    EXPECT_FALSE(c.w.obj("/Canvas/Buttons").activeSelf()) << "button group hidden during the move";
    // With the click's own frame this is about 1.7 seconds into a lockout of 3.2, so the
    // background must still be sliding.
    c.w.step(100);
    EXPECT_EQ(bg.velocidade, m.scroll) << "mid-move towards galaxy " << m.galaxy;
    c.waitOutLockout();
    EXPECT_EQ(bg.velocidade, 0.0f) << "at rest";
    EXPECT_TRUE(c.w.obj("/Canvas/Buttons").activeSelf());
    EXPECT_EQ(c.buttons().AMathResult, m.code);
    EXPECT_EQ(c.galaxyShown(), m.galaxy);
    EXPECT_EQ(c.ends().ButtonsSum, m.sum);
  }
}

TEST(Carousel, EndButtonsHiddenAtFirstAndLastGalaxy) {
  Carousel c;
  EXPECT_FALSE(c.w.obj("/Canvas/Buttons/Back").activeSelf());
  EXPECT_TRUE(c.w.obj("/Canvas/Buttons/Forward").activeSelf());
  // Three moves lead from galaxy 1 to 4. Each lockout has to be waited out, because the button
  // group is hidden meanwhile and the next click would hit nothing.
  for (int i = 0; i < 3; ++i) {
    c.click(kForward);
    c.waitOutLockout();
  }
  EXPECT_EQ(c.galaxyShown(), 4);
  EXPECT_EQ(c.ends().ButtonsSum, 3);
  EXPECT_FALSE(c.w.obj("/Canvas/Buttons/Forward").activeSelf());
  EXPECT_TRUE(c.w.obj("/Canvas/Buttons/Back").activeSelf());
  // A press on the hidden forward button reaches nothing.
  c.click(kForward);
  EXPECT_EQ(c.buttons().AMathResult, 3);
  EXPECT_FALSE(c.buttons().Gatilho);
}

TEST(Carousel, ForwardPastTheLastGalaxyShowsNoneAndBackReturns) {
  Carousel c;
  for (int i = 0; i < 3; ++i) {
    c.click(kForward);
    c.waitOutLockout();
  }
  // At galaxy 4 the forward button is hidden, so the operation is called by name. This reaches
  // ButtonScript alone; the end-button component, which a real click would also call, is not told
  // of the move.
  ASSERT_TRUE(c.w.world().callOperation(c.buttons(), "NEXTButton"));
  c.w.step();
  EXPECT_EQ(c.buttons().AMathResult, 4);
  EXPECT_EQ(c.galaxyShown(), 0);
  for (int g = 1; g <= 4; ++g) EXPECT_TRUE(c.galaxyObjects(g, false)) << g;
  c.waitOutLockout();
  ASSERT_TRUE(c.w.world().callOperation(c.buttons(), "BACKButton"));
  c.w.step();
  EXPECT_EQ(c.buttons().AMathResult, -4);
  EXPECT_EQ(c.galaxyShown(), 4);
}

// Each code's two neighbours of a move, forward and back.
TEST(Carousel, PositionCodeTable) {
  struct Case {
    int from, forward, back;
  };
  // Let g be the galaxy of a code: code + 1 from zero up, otherwise the code without its sign.
  // Forward gives g, and back gives -(g - 1). From -3 (galaxy 3), forward is 3 and back is -2.
  // Back at galaxy 1 stays at 0, whether it is held as 0 or -1.
  const Case cases[] = {{0, 1, 0},   {1, 2, -1},  {2, 3, -2}, {3, 4, -3}, {4, 5, -4},
                        {-1, 1, 0},  {-2, 2, -1}, {-3, 3, -2}, {-4, 4, -3}};
  TestWorld w;
  w.loadJson(R"({"format": 1, "objects": [{"name": "B", "components": {"ButtonScript": {}}}]})");
  auto& b = w.get<ButtonScript>("/B");
  for (const Case& c : cases) {
    // The start code is set again before the back move, since the forward call has just
    // overwritten it.
    b.AMathResult = c.from;
    b.NEXTButton();
    EXPECT_EQ(b.AMathResult, c.forward) << "forward from " << c.from;
    b.AMathResult = c.from;
    b.BACKButton();
    EXPECT_EQ(b.AMathResult, c.back) << "back from " << c.from;
  }
}

// For each code, what happens to each galaxy's objects: '+' shown, '-' hidden, '.' left alone.
TEST(Carousel, DisplayRowsTouchOnlyTheirGalaxies) {
  struct Row {
    int code;
    const char* effect;  // galaxies 1 to 4
  };
  // Codes that stand for the same galaxy share a row, such as 1 and -2 for galaxy 2. Codes outside
  // -4 to 3 show nothing and hide only galaxies 1 and 4.
  const Row rows[] = {{0, "+-.."},  {-1, "+-.."}, {1, "-+-."},  {-2, "-+-."}, {2, ".-+-"}, {-3, ".-+-"},
                      {3, "..-+"},  {-4, "..-+"}, {4, "-..-"},  {7, "-..-"},  {-5, "-..-"}};
  for (const Row& r : rows) {
    // Both start states are needed: '+' proves something only on hidden objects, '-' only on shown
    // ones, and '.' must keep either.
    for (bool before : {false, true}) {
      Carousel c;
      for (int g = 1; g <= 4; ++g)
        for (const char* part : {"/Name", "/Enter", "/Description"})
          c.w.obj("/G" + std::to_string(g) + part).setActive(before);
      // Written directly, without a button call, so the display is shown to follow the code itself
      // and not the click.
      c.buttons().AMathResult = r.code;
      c.w.step();
      EXPECT_EQ(c.w.get<ControleGalaxys>("/Carousel").AValue, r.code);
      for (int g = 1; g <= 4; ++g) {
        char e = r.effect[g - 1];
        bool expected = e == '+' ? true : e == '-' ? false : before;
        EXPECT_TRUE(c.galaxyObjects(g, expected)) << "code " << r.code << ", galaxy " << g << ", all "
                                                  << (before ? "shown" : "hidden") << " before";
      }
    }
  }
}

// The lockout ends only once the time is greater than 3.2, not when it equals it. The flag is set
// here without a click, so the hidden group also shows that hiding follows the flag.
TEST(Carousel, LockoutAtExactly3Point2SecondsStillRuns) {
  Carousel c;
  c.buttons().Gatilho = true;
  c.buttons().Tempo = 3.2f;
  c.w.world().setTimeScale(0.0f);  // no time passes: Tempo stays exactly 3.2
  c.w.step(3);
  EXPECT_TRUE(c.buttons().Gatilho);
  EXPECT_EQ(c.buttons().Tempo, 3.2f);
  EXPECT_FALSE(c.w.obj("/Canvas/Buttons").activeSelf());
  c.w.world().setTimeScale(1.0f);
  // One frame of 1/60 s takes the time to about 3.217, past the limit: the flag clears, the time
  // returns to zero and the group comes back, all in this frame.
  c.w.step();
  EXPECT_FALSE(c.buttons().Gatilho);
  EXPECT_EQ(c.buttons().Tempo, 0.0f);
  EXPECT_TRUE(c.w.obj("/Canvas/Buttons").activeSelf());
}

// Frame 192 falls on 3.2 seconds, where rounding in the summed deltas could decide either way. The
// checks at 191 and 194 frames keep clear of it.
TEST(Carousel, LockoutLastsJustOver3Point2SecondsOfScaledTime) {
  Carousel c;
  c.click(kForward);
  // The click's own frame already counts one frame delta.
  c.w.step(190);  // 191 frames: 3.18 s
  EXPECT_TRUE(c.buttons().Gatilho);
  EXPECT_FALSE(c.w.obj("/Canvas/Buttons").activeSelf());
  c.w.step(3);  // 194 frames: 3.23 s
  EXPECT_FALSE(c.buttons().Gatilho);
  EXPECT_TRUE(c.w.obj("/Canvas/Buttons").activeSelf());
}

// Each frame hands the value held in A to the animator before copying the new AValue into A. So
// after one frame A is 2 while the animator still has 0, and the 2 arrives on the second; -3 takes
// the same two steps.
TEST(Carousel, ParameterAFollowsTheCodeOneFrameLate) {
  TestWorld w;
  // The display component is inactive, so the test sets AValue by hand.
  w.loadJson(R"({"format": 1, "objects": [
    {"name": "Display", "active": false, "components": {"ControleGalaxys": {}}},
    {"name": "Anim", "components": {"Animator": {}, "AnimationParameters": {"controle": "/Display"}}}]})");
  auto& display = w.get<ControleGalaxys>("/Display");
  auto& anim = w.get<Animator>("/Anim");
  display.AValue = 2;
  w.step();
  EXPECT_EQ(anim.getInteger("A"), 0) << "first frame shows the start value";
  EXPECT_EQ(w.get<AnimationParameters>("/Anim").A, 2);
  w.step();
  EXPECT_EQ(anim.getInteger("A"), 2);
  display.AValue = -3;
  w.step();
  EXPECT_EQ(anim.getInteger("A"), 2);
  w.step();
  EXPECT_EQ(anim.getInteger("A"), -3);
}

TEST(Carousel, GalaxyTurnsAboutItsOwnYAxisOnceAPeriod) {
  TestWorld w;
  // A period of one minute: 6 degrees a second.
  w.loadJson(R"({"format": 1, "objects": [{"name": "Galaxy", "components": {"GalaxyRotation": {"Speed": 0.0166666675}}}]})");
  // Sixty frames make one second, hence 6 degrees. The later frames at time scale zero must add
  // nothing, so the turn depends on scaled time and not on the number of frames.
  w.step(60);
  Vec3 e = w.obj("/Galaxy").localEulerAngles();
  EXPECT_NEAR(e.y, 6.0f, 1e-3f);
  EXPECT_NEAR(e.x, 0.0f, 1e-4f);
  EXPECT_NEAR(e.z, 0.0f, 1e-4f);
  w.world().setTimeScale(0.0f);
  w.step(30);
  EXPECT_NEAR(w.obj("/Galaxy").localEulerAngles().y, 6.0f, 1e-3f);
}

}  // namespace
}  // namespace of::test
