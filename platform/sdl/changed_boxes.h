#pragma once
// Where a frame changed, as the rectangles to draw again. Each changed call marks its box; a
// mark joins another only where their bounding box wastes little over the two (so fourteen
// hazards shrinking in place across the screen stay fourteen boxes, not one that spans them
// all), and marks that overlap without joining are cut apart at the end, so no pixel is in
// two boxes: each box is drawn again from the calls alone, and a pixel drawn twice would blend
// twice.
#include <SDL.h>

#include <vector>

namespace of::sdl {

class ChangedBoxes {
 public:
  void clear() { marks_.clear(); }
  // A rectangle that changed (empty ones are left out).
  void mark(const SDL_Rect& r);
  // Rectangles that cover every one marked and nothing more than the joins took in, none
  // overlapping another. Valid until the next clear or mark.
  const std::vector<SDL_Rect>& boxes();

 private:
  std::vector<SDL_Rect> marks_, boxes_, pieces_, cut_;
};

}  // namespace of::sdl
