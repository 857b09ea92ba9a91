#pragma once
// Scripted pointer input: press, move and release at given frames. Used by tests and replays.
//
//   {"format": 1, "space": "world",
//    "events": [{"frame": 30, "press": [0, -6]},
//               {"frame": 40, "move": [0.5, -8]},
//               {"frame": 45, "release": [0.5, -8]},
//               {"frame": 90, "key": "back"}]}
//
// "space" is "screen" (pixels of the 1080 x 1920 screen, origin top left; the default) or
// "world" (world units of the 9 x 16 view, origin at its centre, y up). Frames count from 0.
#include <map>
#include <string>
#include <vector>

#include "platform/core/input.h"

namespace of {

class ScriptedInput {
 public:
  void add(int frame, PointerEvent e) { events_[frame].push_back(e); }
  // Events of one frame, in file order; empty when there are none.
  const std::vector<PointerEvent>& at(int frame) const;
  int lastFrame() const { return events_.empty() ? -1 : events_.rbegin()->first; }
  // Parses a file; returns an error message (file, pointer, what), empty on success.
  static std::string load(const std::string& path, ScriptedInput& out);
  static std::string parse(const std::string& text, const std::string& label, ScriptedInput& out);
  // World units of the standard view to pixels of the 1080 x 1920 screen.
  static Vec2 worldToScreen(Vec2 w) { return {540.0f + w.x * 120.0f, 960.0f - w.y * 120.0f}; }

 private:
  static std::string parseChecked(const std::string& text, const std::string& label, ScriptedInput& out);
  std::map<int, std::vector<PointerEvent>> events_;
};

}  // namespace of
