#pragma once
// This frame's pointer state. The primary pointer is the mouse or the first finger down;
// the virtual button "Fire" follows it. Filled from SDL events or from a scripted input file.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace of {

// Back is not a pointer event: the device's back key (Escape on a desktop, the phone's back
// button or gesture) travels in the same list, in order, with no position.
struct PointerEvent {
  enum class Kind { Press, Move, Release, Back };
  Kind kind = Kind::Move;
  Vec2 position;  // screen pixels, origin top left
};

class Input {
 public:
  // Applies the events of one frame, in order. A press and release in the same frame
  // count as both pressed and released this frame.
  void beginFrame(const std::vector<PointerEvent>& events);

  bool pressed() const { return pressed_; }    // went down this frame
  bool held() const { return held_; }          // down now (also in the frame of the press)
  bool released() const { return released_; }  // went up this frame
  Vec2 position() const { return position_; }  // screen pixels
  Vec2 pressPosition() const { return pressPosition_; }

  // The back key went down this frame. One step back is taken per press: the first
  // component that acts on it takes it, and later ones this frame see it taken.
  bool back() const { return back_ && !backTaken_; }
  bool takeBack() {
    bool was = back();
    backTaken_ = backTaken_ || back_;
    return was;
  }

  // Named virtual buttons; only "Fire" exists, following the primary pointer.
  bool getButtonDown(const std::string& name) const { return name == "Fire" && pressed_; }
  bool getButton(const std::string& name) const { return name == "Fire" && held_; }
  bool getButtonUp(const std::string& name) const { return name == "Fire" && released_; }

  // Screen size in pixels the pointer positions refer to (the window, or 1080 x 1920 headless).
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 s) { screen_ = s; }

 private:
  bool pressed_ = false, held_ = false, released_ = false;
  bool back_ = false, backTaken_ = false;
  Vec2 position_{}, pressPosition_{};
  Vec2 screen_{1080, 1920};
};

}  // namespace of
