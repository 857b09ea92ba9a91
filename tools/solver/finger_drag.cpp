#include "tools/solver/finger_drag.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace of::solver {
namespace {

constexpr int kPixelsPerUnit = 120;  // the 9 x 16 world view on the 1080 x 1920 screen
// Where the middle of every drag lies: low on the screen, where a thumb rests.
constexpr int kAnchorX = 540;
constexpr int kAnchorY = 1240;
constexpr int kMargin = 8;  // a finger's touch never quite reaches the last pixel row

int fit(int wanted, int delta, int size) {
  int lo = kMargin + std::max(0, -delta);
  int hi = size - 1 - kMargin - std::max(0, delta);
  return std::clamp(wanted, lo, hi);
}

}  // namespace

Drag dragForImpulse(float ix, float iy) {
  // press - release = impulse in world units; the screen's y runs down.
  return {static_cast<int>(std::lround(-ix * kPixelsPerUnit)), static_cast<int>(std::lround(iy * kPixelsPerUnit))};
}

bool insideScreen(Vec2 p) {
  return p.x >= 0 && p.x <= kScreenWidth - 1 && p.y >= 0 && p.y <= kScreenHeight - 1 && p.x == std::floor(p.x) &&
         p.y == std::floor(p.y);
}

std::vector<Vec2> dragPath(Drag d) {
  if (std::abs(d.dx) > kScreenWidth - 1 - 2 * kMargin || std::abs(d.dy) > kScreenHeight - 1 - 2 * kMargin) return {};
  int px = fit(kAnchorX - d.dx / 2, d.dx, kScreenWidth);
  int py = fit(kAnchorY - d.dy / 2, d.dy, kScreenHeight);
  std::vector<Vec2> out;
  for (int i = 0; i <= kDragFrames; ++i) {
    float x = static_cast<float>(px) + static_cast<float>(d.dx * i) / kDragFrames;
    float y = static_cast<float>(py) + static_cast<float>(d.dy * i) / kDragFrames;
    out.push_back(Vec2{std::round(x), std::round(y)});
  }
  return out;
}

bool addDrag(Script& script, int at, Drag d) {
  std::vector<Vec2> path = dragPath(d);
  if (path.empty()) return false;
  script[at].push_back({PointerEvent::Kind::Press, path.front()});
  for (int i = 1; i < kDragFrames; ++i) script[at + i].push_back({PointerEvent::Kind::Move, path[static_cast<size_t>(i)]});
  script[at + kDragFrames].push_back({PointerEvent::Kind::Release, path.back()});
  return true;
}

}  // namespace of::solver
