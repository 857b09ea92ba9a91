/*
 * Keeps painted pictures as textures under string keys. A request stamps its entry with the
 * current frame number, painting it first if the key is new, and endFrame() uses those stamps to
 * drop what is stale or over budget. bytes_ follows the sum of the slots' sizes through every
 * insertion and drop. Call endFrame() once a frame, after drawing, because it may destroy textures
 * handed out earlier.
 */
#include "platform/sdl/paint_cache.h"

#include "platform/sdl/blend_copy.h"
#include "platform/sdl/draw_list.h"

#include <algorithm>
#include <cmath>

namespace of::sdl {

std::vector<SDL_Rect> visibleParts(SDL_Surface* s) {
  const int cell = PaintCache::kCell;
  // Rounded up so a partial cell at the edge counts: 100 pixels give (100 + 31) / 32 = 4 columns,
  // the last one 4 pixels wide.
  int cols = (s->w + cell - 1) / cell, rows = (s->h + cell - 1) / cell;
  std::vector<SDL_Rect> parts;
  // The scan below reads pixels as 32-bit words, so other pixel sizes take the whole-surface path
  // too.
  const Uint32 alpha = s->format->BytesPerPixel == 4 ? s->format->Amask : 0;
  if (!alpha) {
    parts.push_back({0, 0, s->w, s->h});
    return parts;
  }
  for (int row = 0; row < rows; ++row) {
    int y0 = row * cell, y1 = std::min(s->h, y0 + cell);
    int runStart = -1;
    // Runs one column past the last, where visible stays false, so a run reaching the right edge
    // is closed as well.
    for (int col = 0; col <= cols; ++col) {
      bool visible = false;
      if (col < cols) {
        int x0 = col * cell, x1 = std::min(s->w, x0 + cell);
        for (int y = y0; y < y1 && !visible; ++y) {
          const auto* p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
          Uint32 any = 0;
          for (int x = x0; x < x1; ++x) any |= p[x];  // a whole row of the cell at once: no branch per pixel
          visible = (any & alpha) != 0;
        }
      }
      if (visible && runStart < 0) runStart = col;
      if (!visible && runStart >= 0) {
        int x0 = runStart * cell, x1 = std::min(s->w, col * cell);
        parts.push_back({x0, y0, x1 - x0, y1 - y0});
        runStart = -1;
      }
    }
  }
  return parts;
}


SDL_Texture* textureInDrawingFormat(SDL_Renderer* r, SDL_Surface* s) {
  if (!s) return nullptr;
  // Pictures are painted as RGBA bytes; windows (and GL) keep ARGB words. Converted once here,
  // every copy is a straight blend instead of a channel shuffle per pixel per frame.
  SDL_Surface* native = s->format->format == SDL_PIXELFORMAT_ARGB8888 ? s : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  // If the conversion failed, the texture is made from the original surface. Only a converted copy
  // is freed below, since s belongs to the caller.
  SDL_Texture* t = readableTexture(r, native ? native : s);
  if (native && native != s) SDL_FreeSurface(native);
  return t;
}

PaintCache::~PaintCache() {
  for (auto& [k, s] : entries_) SDL_DestroyTexture(s.entry.texture);
}

// The reference outlives later insertions, because unordered_map does not move its elements, but
// it ends when endFrame() drops the entry. If paint() returns null, an entry with no texture and
// no bytes is still stored, so the painter is not run again while that entry stays.
const PaintCache::Entry& PaintCache::get(const std::string& key, const std::function<SDL_Surface*()>& paint) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    ++misses_;
    Slot slot;
    Uint64 t0 = SDL_GetPerformanceCounter();
    SDL_Surface* s = paint();
    Uint64 t1 = SDL_GetPerformanceCounter();
    if (s) {
      slot.entry.texture = textureInDrawingFormat(renderer_, s);
      slot.entry.w = s->w;
      slot.entry.h = s->h;
      slot.entry.parts = visibleParts(s);
      slot.bytes = static_cast<size_t>(s->w) * s->h * 4;
      SDL_FreeSurface(s);
    }
    double ms = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    painted_.push_back({key, slot.entry.w, slot.entry.h, static_cast<double>(t1 - t0) * ms,
                        static_cast<double>(SDL_GetPerformanceCounter() - t1) * ms});
    bytes_ += slot.bytes;
    it = entries_.emplace(key, std::move(slot)).first;
  } else {
    ++hits_;
  }
  it->second.lastUsed = frame_;
  return it->second.entry;
}

// Takes ownership of the texture in both cases: it is stored, or destroyed when the key already
// has a picture. The pixels are only read, for the size and the visible parts.
const PaintCache::Entry& PaintCache::adopt(const std::string& key, SDL_Texture* texture, SDL_Surface* pixels) {
  auto it = entries_.find(key);
  if (it != entries_.end()) {  // painted meanwhile: the new one is not needed
    SDL_DestroyTexture(texture);
    it->second.lastUsed = frame_;
    return it->second.entry;
  }
  ++misses_;
  Uint64 t0 = SDL_GetPerformanceCounter();
  Slot slot;
  slot.entry.texture = texture;
  slot.entry.w = pixels->w;
  slot.entry.h = pixels->h;
  slot.entry.parts = visibleParts(pixels);
  slot.bytes = static_cast<size_t>(pixels->w) * pixels->h * 4;
  slot.lastUsed = frame_;
  painted_.push_back({key, pixels->w, pixels->h, 0,
                      static_cast<double>(SDL_GetPerformanceCounter() - t0) * 1000.0 /
                          static_cast<double>(SDL_GetPerformanceFrequency())});
  bytes_ += slot.bytes;
  return entries_.emplace(key, std::move(slot)).first->second.entry;
}

void PaintCache::drop(std::unordered_map<std::string, Slot>::iterator it) {
  if (destroyedInto_ && it->second.entry.texture) destroyedInto_->textureDestroyed(it->second.entry.texture);
  SDL_DestroyTexture(it->second.entry.texture);
  bytes_ -= it->second.bytes;
  entries_.erase(it);
}

void PaintCache::endFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Taken before the drop, because erasing an element invalidates its own iterator.
    auto next = std::next(it);
    // A picture last used in frame 10 goes at the end of frame 610.
    if (frame_ - it->second.lastUsed >= kKeepFrames) drop(it);
    it = next;
  }
  // Over budget: the least recently drawn go first; what this frame drew stays.
  while (bytes_ > budget_) {
    auto oldest = entries_.end();
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
      if (it->second.lastUsed < frame_ && (oldest == entries_.end() || it->second.lastUsed < oldest->second.lastUsed))
        oldest = it;
    // Everything left was used this frame, so the cache may stay over budget until a later frame.
    if (oldest == entries_.end()) break;
    drop(oldest);
  }
  paintedLast_.swap(painted_);
  painted_.clear();
  // Advanced last, so the tests above still see this frame's pictures as current.
  ++frame_;
}

float quantiseRadius(float pixels) {
  if (pixels <= 0) return 0;
  // 7.3 has step 0.5 and becomes 7.5; 45.1 has step 2 and becomes 46. A tiny radius such as 0.1
  // would round to 0, so the result is at least one step.
  float step = pixels < 8 ? 0.5f : pixels < 32 ? 1.0f : pixels < 64 ? 2.0f : 4.0f;
  return std::max(step, std::round(pixels / step) * step);
}

int galaxyPaintSize(float pixels) {
  // 300 pixels give 512; anything above 1024 stays at 1024 and is stretched.
  int size = 128;
  while (size < 1024 && size < pixels) size *= 2;
  return size;
}

// 0.51 * 32 = 16.32 rounds to 16, giving 0.5.
float quantiseTint(float channel) { return std::round(std::clamp(channel, 0.0f, 1.0f) * 32) / 32; }

}  // namespace of::sdl
