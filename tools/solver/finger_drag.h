#pragma once
// FingerDrag: one shot as a finger makes it on the 1080 x 1920 screen: a press, a few moves
// along the way and a release, all at whole pixels inside the screen. The launcher reacts to
// a press anywhere and only the press-to-release vector counts, so the press point is chosen
// to keep the whole drag on the screen, round a point in the lower middle, clear of the
// pause button at the top and of the screen edges.
#include <map>
#include <vector>

#include "platform/core/input.h"

namespace of::solver {

using Script = std::map<int, std::vector<PointerEvent>>;

constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
constexpr int kDragFrames = 4;  // press at frame a, moves at a+1 .. a+3, release at a+4

struct Drag {
  int dx = 0, dy = 0;  // release point minus press point, in screen pixels (y down)
};

// The drag whose press-minus-release vector is `impulse` world units (y up).
Drag dragForImpulse(float ix, float iy);
// The finger's points, one per frame from the press to the release; empty when the drag cannot fit.
std::vector<Vec2> dragPath(Drag d);
// Adds the drag's events to the script, the press at frame `at`. False when the drag cannot fit.
bool addDrag(Script& script, int at, Drag d);
bool insideScreen(Vec2 p);

}  // namespace of::solver
