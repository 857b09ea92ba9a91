#pragma once
// This frame's pointer state. The primary pointer is the mouse or the first finger down;
// the virtual button "Fire" follows it. Filled from SDL events or from a scripted input file.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace of {

struct PointerEvent {
  enum class Kind { Press, Move, Release };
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

  // Named virtual buttons; only "Fire" exists, following the primary pointer.
  bool getButtonDown(const std::string& name) const { return name == "Fire" && pressed_; }
  bool getButton(const std::string& name) const { return name == "Fire" && held_; }
  bool getButtonUp(const std::string& name) const { return name == "Fire" && released_; }

  // Screen size in pixels the pointer positions refer to (the window, or 1080 x 1920 headless).
  Vec2 screenSize() const { return screen_; }
  void setScreenSize(Vec2 s) { screen_ = s; }

 private:
  bool pressed_ = false, held_ = false, released_ = false;
  Vec2 position_{}, pressPosition_{};
  Vec2 screen_{1080, 1920};
};

}  // namespace of
