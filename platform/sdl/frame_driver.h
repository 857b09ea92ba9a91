#pragma once
// Who calls the frame. On the desktop a loop calls it until it answers false; in the browser
// it becomes the page's animation-frame callback: the browser owns the loop, so runFrames
// never returns there and the caller's stack is gone from the second frame on (what the frame
// uses must live on the heap).
#include <cstdint>
#include <functional>
#include <string>

namespace of::sdl {

// Calls frame() once per displayed frame until it returns false.
void runFrames(std::function<bool()> frame);

// After each frame: what the host shows of the running game. Nothing on the desktop; the page
// keeps the frame number and the scene's name in Module.ofStatus for its own scripts.
void reportFrame(int64_t frame, const std::string& scene);

}  // namespace of::sdl
