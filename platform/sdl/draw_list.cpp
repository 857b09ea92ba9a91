#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/sdl/blend_copy.h"
#include "platform/sdl/blend_fill.h"
#include "platform/sdl/blend_triangles.h"

namespace of::sdl {
namespace {

// How far ahead a call is looked for when the two lists part: a picture that appears or goes
// is at most a few dozen copies (its visible cells), so the lists meet again within this.
constexpr size_t kLookAhead = 64;
// Past this share of the screen changed, one full redraw is as cheap as the boxes.
constexpr double kFullRedrawShare = 0.6;
// An overlay that stood still this many frames is drawn as a call like any other.
constexpr int kSteadyFramesOverLayer = 3;

uint64_t mixWords(uint64_t h, const void* data, size_t bytes) {
  const auto* p = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 4 <= bytes; i += 4) {
    uint32_t w;
    std::memcpy(&w, p + i, 4);
    h = (h ^ w) * 0x100000001b3ull;
    h ^= h >> 29;
  }
  for (; i < bytes; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

using Clock = std::chrono::steady_clock;
double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

long long area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

// The pixels triangles with these corners can paint.
struct CornerBounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  void add(const SDL_FPoint& p) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  SDL_Rect rect() const {
    // A pixel is painted when its centre is inside a triangle: one pixel of margin holds every one.
    // No corners, or corners too far out to tell: anywhere.
    if (x1 < x0 || !(x1 - x0 < 1e6f) || !(y1 - y0 < 1e6f)) return {-(1 << 20), -(1 << 20), 1 << 21, 1 << 21};
    int ix = static_cast<int>(std::floor(x0)) - 1, iy = static_cast<int>(std::floor(y0)) - 1;
    return {ix, iy, static_cast<int>(std::ceil(x1)) + 2 - ix, static_cast<int>(std::ceil(y1)) + 2 - iy};
  }
};

// A call of triangles whose box is larger than this marks each triangle's box when it changes,
// not its own: one call may hold shapes spread over the screen (a batch of small pieces).
constexpr long long kSpreadCallArea = 256 * 256;

}  // namespace

DrawList::DrawList(SDL_Renderer* r) : renderer_(r) {}

void DrawList::begin() { count_ = 0; }

DrawCall& DrawList::add(DrawCall::Kind kind) {
  if (count_ == calls_.size()) calls_.emplace_back();
  DrawCall& c = calls_[count_++];
  c.kind = kind;
  c.texture = nullptr;
  c.vertices.clear();
  c.indices.clear();
  c.src = c.dst = {};
  c.color = {};
  c.blend = SDL_BLENDMODE_BLEND;
  c.changing = false;
  return c;
}

void DrawList::finish(DrawCall& c) {
  if (c.kind == DrawCall::Kind::Geometry) {
    CornerBounds b;
    for (const SDL_Vertex& v : c.vertices) b.add(v.position);
    c.bounds = b.rect();
  } else {
    c.bounds = c.dst;
  }
  uint64_t h = 0xcbf29ce484222325ull;
  int kind = static_cast<int>(c.kind), blend = static_cast<int>(c.blend);
  h = mixWords(h, &kind, sizeof kind);
  h = mixWords(h, &c.texture, sizeof c.texture);
  h = mixWords(h, &c.src, sizeof c.src);
  h = mixWords(h, &c.dst, sizeof c.dst);
  h = mixWords(h, &c.color, sizeof c.color);
  h = mixWords(h, &blend, sizeof blend);
  if (!c.vertices.empty()) h = mixWords(h, c.vertices.data(), c.vertices.size() * sizeof(SDL_Vertex));
  if (!c.indices.empty()) h = mixWords(h, c.indices.data(), c.indices.size() * sizeof(int));
  c.hash = h;
}

bool DrawList::same(const DrawCall& now, const DrawCall& before) const {
  if (now.hash != before.hash || now.kind != before.kind || now.texture != before.texture || now.changing ||
      before.changing || now.vertices.size() != before.vertices.size() || now.indices.size() != before.indices.size() ||
      !SDL_RectEquals(&now.dst, &before.dst) || !SDL_RectEquals(&now.src, &before.src))
    return false;
  // The same address may be a new picture now.
  return !before.texture || std::find(destroyed_.begin(), destroyed_.end(), before.texture) == destroyed_.end();
}

void DrawList::changedBoxes(const SDL_Rect& clip, size_t n, size_t m) {
  changed_.clear();
  auto markBox = [&](const SDL_Rect& r) {
    SDL_Rect box;
    if (SDL_IntersectRect(&r, &clip, &box)) changed_.mark(box);
  };
  auto mark = [&](const DrawCall& c) {
    const size_t corners = c.indices.empty() ? c.vertices.size() : c.indices.size();
    if (c.kind != DrawCall::Kind::Geometry || area(c.bounds) < kSpreadCallArea || corners <= 3)
      return markBox(c.bounds);
    for (size_t t = 0; t + 2 < corners; t += 3) {
      CornerBounds b;
      for (size_t q = t; q < t + 3; ++q) {
        const size_t k = c.indices.empty() ? q : static_cast<size_t>(c.indices[q]);
        if (k >= c.vertices.size()) return markBox(c.bounds);  // SDL draws none of it; the box holds all
        b.add(c.vertices[k].position);
      }
      markBox(b.rect());
    }
  };
  size_t i = 0, j = 0;
  while (i < n && j < m) {
    if (same(calls_[i], previous_[j])) {
      ++i;
      ++j;
      continue;
    }
    // The lists part here: calls went (the next of this frame's is further on in the last
    // frame's), came (the other way round), or changed.
    size_t k = j + 1, kEnd = std::min(m, j + kLookAhead);
    while (k < kEnd && !same(calls_[i], previous_[k])) ++k;
    size_t l = i + 1, lEnd = std::min(n, i + kLookAhead);
    while (l < lEnd && !same(calls_[l], previous_[j])) ++l;
    bool went = k < kEnd, came = l < lEnd;
    if (went && (!came || k - j <= l - i)) {
      for (; j < k; ++j) mark(previous_[j]);
    } else if (came) {
      for (; i < l; ++i) mark(calls_[i]);
    } else {
      mark(calls_[i++]);
      mark(previous_[j++]);
    }
  }
  for (; i < n; ++i) mark(calls_[i]);
  for (; j < m; ++j) mark(previous_[j]);
  boxes_ = changed_.boxes();
}

DrawList::Costs::Path DrawList::replay(const DrawCall& c) {
  switch (c.kind) {
    case DrawCall::Kind::Geometry: {
      // Untextured triangles of one colour, translucent or opaque, go straight into the window.
      // They blend by the renderer's draw mode, here and in SDL.
      if (!c.texture) SDL_SetRenderDrawBlendMode(renderer_, c.blend);
      const bool ours = target_ && !c.texture &&
                        blendTriangles(renderer_, target_, c.vertices.data(), static_cast<int>(c.vertices.size()),
                                       c.indices.data(), static_cast<int>(c.indices.size()));
      if (!ours) {
        if (c.texture) SDL_SetTextureBlendMode(c.texture, c.blend);
        SDL_RenderGeometry(renderer_, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                           c.indices.data(), static_cast<int>(c.indices.size()));
      }
      if (!c.texture && c.blend != SDL_BLENDMODE_BLEND) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      if (ours) return Costs::Ours;
      break;
    }
    case DrawCall::Kind::Copy:
      // A 1:1 copy of a picture whose pixels can be read, blended or opaque, goes straight into the window.
      if (target_ && blendCopyTexture(renderer_, target_, clip_, c.texture, c.src, c.dst, c.color, c.blend))
        return Costs::Ours;
      SDL_SetTextureBlendMode(c.texture, c.blend);
      SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(c.texture, c.color.a);
      SDL_RenderCopy(renderer_, c.texture, &c.src, &c.dst);
      break;
    case DrawCall::Kind::Fill:
      if (target_ && c.blend == SDL_BLENDMODE_BLEND && area(c.dst) >= 16384) {
        // What SDL has queued goes first; the surface's clip is SDL's own state, so it is put back.
        SDL_RenderFlush(renderer_);
        SDL_Rect saved;
        SDL_GetClipRect(target_, &saved);
        SDL_SetClipRect(target_, &clip_);
        bool done = blendFill(target_, c.dst, c.color);
        SDL_SetClipRect(target_, &saved);
        if (done) return Costs::Ours;
      }
      SDL_SetRenderDrawBlendMode(renderer_, c.blend);
      SDL_SetRenderDrawColor(renderer_, c.color.r, c.color.g, c.color.b, c.color.a);
      SDL_RenderFillRect(renderer_, &c.dst);
      // Untextured triangles blend by the draw mode.
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      break;
  }
  return Costs::Sdl;
}

void DrawList::replayCounted(size_t index) {
  const DrawCall& c = calls_[index];
  if (!measuring_) {
    replay(c);
    return;
  }
  auto t0 = Clock::now();
  Costs::Path path = replay(c);
  if (path == Costs::Sdl) SDL_RenderFlush(renderer_);
  double ms = msSince(t0);
  costs_.ms[static_cast<int>(c.kind)][path] += ms;
  ++costs_.replays[static_cast<int>(c.kind)][path];
  callMs_[index] += ms;
  ++callReplays_[index];
}

void DrawList::gatherCosts() {
  constexpr size_t kDearest = 6;
  std::vector<size_t> order;
  for (size_t i = 0; i < count_; ++i)
    if (callReplays_[i] > 0) order.push_back(i);
  size_t shown = std::min(kDearest, order.size());
  std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                    [&](size_t a, size_t b) { return callMs_[a] > callMs_[b]; });
  costs_.dearest.clear();
  for (size_t k = 0; k < shown; ++k) {
    const DrawCall& c = calls_[order[k]];
    costs_.dearest.push_back({order[k], c.kind, c.texture != nullptr, c.bounds, c.color, callMs_[order[k]],
                              callReplays_[order[k]]});
  }
}

void DrawList::clipTo(const SDL_Rect& r) {
  clip_ = r;
  SDL_RenderSetClipRect(renderer_, &r);
}

bool DrawList::drawChanged(const SDL_Rect& clip, size_t n, size_t m, long long& changed) {
  changed = area(clip);
  if (!previousValid_) {
    clipTo(clip);
    for (size_t i = 0; i < n; ++i) replayCounted(i);
    costs_.whole = true;
    return true;
  }
  auto t0 = Clock::now();
  changedBoxes(clip, n, m);
  if (measuring_) costs_.boxesMs += msSince(t0);
  changed = 0;
  for (const SDL_Rect& b : boxes_) changed += area(b);
  costs_.boxes = static_cast<int>(boxes_.size());
  if (static_cast<double>(changed) > kFullRedrawShare * static_cast<double>(std::max(1LL, area(clip)))) {
    clipTo(clip);
    for (size_t i = 0; i < n; ++i) replayCounted(i);
    changed = area(clip);
    costs_.whole = true;
    return true;
  }
  for (const SDL_Rect& box : boxes_) {
    clipTo(box);
    for (size_t i = 0; i < n; ++i)
      if (SDL_HasIntersection(&calls_[i].bounds, &box)) replayCounted(i);
  }
  return false;
}

size_t DrawList::overlayIndex(const SDL_Rect& clip) const {
  for (size_t i = 0; i < count_; ++i) {
    const DrawCall& c = calls_[i];
    SDL_Rect covered;
    if (c.kind == DrawCall::Kind::Fill && c.blend == SDL_BLENDMODE_BLEND && c.color.a > 0 && c.color.a < 255 &&
        SDL_IntersectRect(&c.dst, &clip, &covered) && SDL_RectEquals(&covered, &clip))
      return i;
  }
  return count_;
}

void DrawList::issueOverLayer(const SDL_Rect& clip, size_t overlay) {
  // The scene (the calls before the overlay) is drawn where it changed since the picture the
  // layer holds, straight into that picture; or, when the layer holds none, into the window
  // where it changed since the window's own last frame (then the window is that scene outside
  // the boxes, and all of it is saved).
  const bool fromLayer = layerHoldsScene_;
  long long changed = 0;
  if (fromLayer) {
    SDL_RenderFlush(renderer_);
    layer_.drawIntoPicture(target_);
  }
  drawChanged(clip, overlay, fromLayer ? previousScene_ : previousCount_, changed);
  SDL_RenderFlush(renderer_);
  if (fromLayer) layer_.drawIntoWindow(target_);
  auto t0 = Clock::now();
  // The window: the scene with the overlay over it in one pass, then whatever comes after it.
  const SDL_Color* over = overlay < count_ ? &calls_[overlay].color : nullptr;
  if (fromLayer) layer_.composite(target_, clip, over);
  else layer_.saveAndComposite(target_, clip, over);
  if (measuring_) costs_.layerMs += msSince(t0);
  clipTo(clip);
  for (size_t i = overlay + 1; i < count_; ++i) replayCounted(i);
  redrawnShare_ = static_cast<double>(changed) / static_cast<double>(std::max(1LL, area(clip)));
  drawn_.assign(1, clip);  // the window is made again from the scene layer over all of the clip
  previousScene_ = overlay;
  layerHoldsScene_ = over != nullptr;
}

void DrawList::issue(const SDL_Rect& clip, bool keepsPixels) {
  for (size_t i = 0; i < count_; ++i) finish(calls_[i]);
  costs_ = {};
  if (measuring_) {
    callMs_.assign(count_, 0);
    callReplays_.assign(count_, 0);
  }
  const size_t overlay = target_ && keepsPixels ? overlayIndex(clip) : count_;
  const bool hasOverlay = overlay < count_;
  const bool overlaySteady = hasOverlay && previousOverlay_ &&
                             std::memcmp(&calls_[overlay].color, &previousOverlayColor_, sizeof(SDL_Color)) == 0 &&
                             SDL_RectEquals(&calls_[overlay].dst, &previousOverlayRect_);
  overlaySteadyFrames_ = overlaySteady ? overlaySteadyFrames_ + 1 : 0;
  // A changing overlay is drawn over the kept scene; the frame after the last one, too (the
  // layer holds the scene the overlay no longer covers). An overlay that has stood still for a
  // few frames is a call like any (a fade that rounds to the same alpha twice stays over the
  // layer: leaving it, the next change would draw the whole scene again).
  const bool overLayer =
      hasOverlay ? !overlaySteady || (layerHoldsScene_ && overlaySteadyFrames_ < kSteadyFramesOverLayer)
                 : layerHoldsScene_;
  const bool layered = keepsPixels && previousValid_ && target_ && overLayer && layer_.fits(target_);
  costs_.layered = layered;
  if (layered) {
    issueOverLayer(clip, overlay);
  } else {
    layerHoldsScene_ = false;
    if (!keepsPixels) previousValid_ = false;
    long long changed = 0;
    if (drawChanged(clip, count_, previousCount_, changed)) drawn_.assign(1, clip);
    else drawn_ = boxes_;
    redrawnShare_ = static_cast<double>(changed) / static_cast<double>(std::max(1LL, area(clip)));
  }
  layer_.endFrame(layered);
  if (measuring_) gatherCosts();
  previousOverlay_ = hasOverlay;
  if (hasOverlay) {
    previousOverlayColor_ = calls_[overlay].color;
    previousOverlayRect_ = calls_[overlay].dst;
  }
  clipTo(clip);
  std::swap(calls_, previous_);
  previousCount_ = count_;
  count_ = 0;
  previousValid_ = true;
  destroyed_.clear();
}

}  // namespace of::sdl
