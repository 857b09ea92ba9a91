#include "platform/sdl/frame_driver.h"

namespace of::sdl {

// The renderer presents with vsync, so each pass of the loop is one displayed frame.
void runFrames(std::function<bool()> frame) {
  while (frame()) {
  }
}

void reportFrame(int64_t, const std::string&) {}

}  // namespace of::sdl
