#include "platform/sdl/changed_boxes.h"

#include <algorithm>

namespace of::sdl {
namespace {

// Two marks are drawn as one when their bounding box takes in at most this many pixels that
// neither covers: about what drawing a box of its own costs over its pixels.
constexpr long long kJoinSlack = 48 * 48;

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

bool meet(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Appends what of `r` lies outside `hole` (which it meets): the rows above and below it, and
// beside it in its rows.
void cutAround(const SDL_Rect& r, const SDL_Rect& hole, std::vector<SDL_Rect>& out) {
  const SDL_Rect in{std::max(r.x, hole.x), std::max(r.y, hole.y),
                    std::min(r.x + r.w, hole.x + hole.w) - std::max(r.x, hole.x),
                    std::min(r.y + r.h, hole.y + hole.h) - std::max(r.y, hole.y)};
  const int rBottom = r.y + r.h, inBottom = in.y + in.h, rRight = r.x + r.w, inRight = in.x + in.w;
  if (in.y > r.y) out.push_back({r.x, r.y, r.w, in.y - r.y});
  if (rBottom > inBottom) out.push_back({r.x, inBottom, r.w, rBottom - inBottom});
  if (in.x > r.x) out.push_back({r.x, in.y, in.x - r.x, in.h});
  if (rRight > inRight) out.push_back({inRight, in.y, rRight - inRight, in.h});
}

}  // namespace

void ChangedBoxes::mark(const SDL_Rect& r) {
  if (r.w <= 0 || r.h <= 0) return;
  SDL_Rect box = r;
  // Join it with the marks its bounding box with them hardly wastes, until none is left to join.
  // No two marks kept could join, so a box inside one of them changes nothing (most of a body's
  // calls lie inside its halo's box). A frame marks hundreds: the sums are done here, not in SDL.
  for (size_t k = 0; k < marks_.size();) {
    const SDL_Rect& m = marks_[k];
    const int mRight = m.x + m.w, mBottom = m.y + m.h, boxRight = box.x + box.w, boxBottom = box.y + box.h;
    if (box.x >= m.x && box.y >= m.y && boxRight <= mRight && boxBottom <= mBottom) return;
    const SDL_Rect u{std::min(m.x, box.x), std::min(m.y, box.y), std::max(mRight, boxRight) - std::min(m.x, box.x),
                     std::max(mBottom, boxBottom) - std::min(m.y, box.y)};
    const int overlapW = std::min(mRight, boxRight) - std::max(m.x, box.x);
    const int overlapH = std::min(mBottom, boxBottom) - std::max(m.y, box.y);
    const long long overlap = overlapW > 0 && overlapH > 0 ? static_cast<long long>(overlapW) * overlapH : 0;
    if (area(u) <= area(m) + area(box) - overlap + kJoinSlack) {
      box = u;
      marks_[k] = marks_.back();
      marks_.pop_back();
      k = 0;
    } else {
      ++k;
    }
  }
  marks_.push_back(box);
}

const std::vector<SDL_Rect>& ChangedBoxes::boxes() {
  boxes_.clear();
  for (const SDL_Rect& m : marks_) {
    // What of the mark no box taken so far covers.
    pieces_.assign(1, m);
    const size_t taken = boxes_.size();
    for (size_t k = 0; k < taken && !pieces_.empty(); ++k) {
      cut_.clear();
      for (const SDL_Rect& p : pieces_) {
        if (meet(p, boxes_[k])) cutAround(p, boxes_[k], cut_);
        else cut_.push_back(p);
      }
      pieces_.swap(cut_);
    }
    boxes_.insert(boxes_.end(), pieces_.begin(), pieces_.end());
  }
  return boxes_;
}

}  // namespace of::sdl
