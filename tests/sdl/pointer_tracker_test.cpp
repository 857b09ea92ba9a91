// SDL mouse and touch events through the event queue into the game's pointer state.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/core/input.h"
#include "platform/sdl/pointer_tracker.h"

namespace {

// Pushes hand-made SDL events into the real event queue and checks what the game's input reports
// frame by frame. mouse() and finger() only queue events; nothing reaches the input until frame()
// drains the queue into the tracker and passes the result of take() to beginFrame(), so events
// queued between two frame() calls count as one frame. Each test gets its own tracker and input,
// and SDL is started and shut down around it.
class PointerEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Keeps SDL from adding mouse events of its own for touches, so one finger is not also seen as
    // a mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    tracker.setWindowSize(540, 960);  // half the virtual screen: positions double
  }
  void TearDown() override { SDL_Quit(); }

  void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    // SDL_Event is a union, so the coordinates must go into the member that belongs to the event
    // type.
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // Any id other than SDL_MOUSE_TOUCHID will do; that one marks touches SDL made from the mouse.
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    // Finger positions are fractions of the window, not pixels: 0.25 across becomes 270 of the
    // 1080 virtual pixels.
    e.tfinger.x = x;
    e.tfinger.y = y;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  }
  // One frame: drain SDL's queue into the tracker, then into the input state.
  void frame() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) tracker.handle(e);
    input.beginFrame(tracker.take());
  }
  struct State {
    bool pressed, held, released;
  };
  void expect(State s, const char* when) {
    EXPECT_EQ(input.pressed(), s.pressed) << when;
    EXPECT_EQ(input.held(), s.held) << when;
    EXPECT_EQ(input.released(), s.released) << when;
    EXPECT_EQ(input.getButton("Fire"), s.held) << when;
  }

  of::sdl::PointerTracker tracker;
  of::Input input;
};

TEST_F(PointerEvents, MousePressHoldRelease) {
  mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
  frame();
  expect({true, true, false}, "frame of the press");
  EXPECT_FLOAT_EQ(input.position().x, 200);
  EXPECT_FLOAT_EQ(input.position().y, 400);
  mouse(SDL_MOUSEMOTION, 150, 300);
  frame();
  expect({false, true, false}, "dragging");
  EXPECT_FLOAT_EQ(input.position().x, 300);
  EXPECT_FLOAT_EQ(input.position().y, 600);
  mouse(SDL_MOUSEBUTTONUP, 160, 310);
  frame();
  expect({false, false, true}, "frame of the release");
  EXPECT_FLOAT_EQ(input.position().x, 320);
  // A frame without events: the release must last one frame only.
  frame();
  expect({false, false, false}, "after");
}

TEST_F(PointerEvents, FirstFingerIsPrimaryAndLaterFingersAreIgnored) {
  finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f);
  frame();
  expect({true, true, false}, "first finger down");
  EXPECT_FLOAT_EQ(input.position().x, 270);
  EXPECT_FLOAT_EQ(input.position().y, 960);
  finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f);
  finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f);
  // The second finger's whole life falls in one frame, yet it must neither release the pointer nor
  // move it from 270.
  finger(SDL_FINGERUP, 8, 0.8f, 0.8f);
  frame();
  expect({false, true, false}, "a second finger comes and goes");
  EXPECT_FLOAT_EQ(input.position().x, 270);
  finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
  frame();
  EXPECT_FLOAT_EQ(input.position().x, 540);
  // The lift carries its own position, which still counts: 0.25 of 1920 is 480.
  finger(SDL_FINGERUP, 7, 0.5f, 0.25f);
  frame();
  expect({false, false, true}, "first finger up");
  EXPECT_FLOAT_EQ(input.position().y, 480);
  // With the first finger gone, the next finger down leads.
  finger(SDL_FINGERDOWN, 9, 0.1f, 0.1f);
  frame();
  expect({true, true, false}, "a new first finger");
  EXPECT_FLOAT_EQ(input.position().x, 108);
}

TEST_F(PointerEvents, TapWithinOneFrameIsPressedAndReleased) {
  finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
  finger(SDL_FINGERUP, 1, 0.5f, 0.5f);
  frame();
  // Both edges are reported although the finger is already up when the frame begins, so held is
  // false.
  expect({true, false, true}, "tap");
}

TEST_F(PointerEvents, LetterboxedWindowMapsIntoTheVirtualScreen) {
  // A square window shows the 9:16 canvas in its middle: 562.5 px wide from x = 218.75.
  tracker.setWindowSize(1000, 1000);
  mouse(SDL_MOUSEBUTTONDOWN, 500, 500);
  // Moves on within the same frame, so the press position must stay where the button went down.
  // With a scale of 1000 / 1920, x = 218 is 0.75 px left of the canvas and maps to -1.44, not
  // clamped to 0.
  mouse(SDL_MOUSEMOTION, 218, 0);
  frame();
  EXPECT_NEAR(input.pressPosition().x, 540, 0.01);
  EXPECT_NEAR(input.pressPosition().y, 960, 0.01);
  EXPECT_NEAR(input.position().x, -0.75f * 1920 / 1000, 0.01);  // just left of the canvas
  EXPECT_NEAR(input.position().y, 0, 0.01);
}

TEST_F(PointerEvents, EventsSdlMadeUpFromTheOtherDeviceAreSkipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.which = SDL_TOUCH_MOUSEID;
  e.button.button = SDL_BUTTON_LEFT;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  SDL_Event t{};
  t.type = SDL_FINGERDOWN;
  t.tfinger.touchId = SDL_MOUSE_TOUCHID;
  ASSERT_EQ(SDL_PushEvent(&t), 1);
  frame();
  expect({false, false, false}, "made-up events");
}

}  // namespace

namespace {

TEST_F(PointerEvents, EscapeAndThePhonesBackAreTheBackKeyOncePerPress) {
  // Returns nothing because ASSERT_EQ can only be used in a void function.
  auto key = [](SDL_Keycode k, Uint8 repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    ASSERT_EQ(SDL_PushEvent(&e), 1);
  };
  for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
    key(k, 0);
    // No key-up is ever sent, so back() has to fall again by itself on the next frame.
    frame();
    EXPECT_TRUE(input.back()) << k;
    key(k, 1);  // held down: the key repeats, the step does not
    frame();
    EXPECT_FALSE(input.back()) << k;
  }
  key(SDLK_SPACE, 0);
  frame();
  EXPECT_FALSE(input.back());
  expect({false, false, false}, "keys are not the pointer");
}

}  // namespace
