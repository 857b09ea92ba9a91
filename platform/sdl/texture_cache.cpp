/*
 * Keeps painted surfaces as textures by key and records which parts of each hold something
 * visible. get() paints on a miss, and every get() stamps the entry with the current frame.
 * endFrame() advances that frame and destroys what has gone unstamped for more than 60 frames, so
 * a reference from get() should not be held across it.
 */
#include "platform/sdl/texture_cache.h"

#include <algorithm>

namespace of::sdl {
namespace {

// The surface is RGBA32: alpha is the fourth byte of each pixel.
std::vector<SDL_Rect> visibleParts(SDL_Surface* s) {
  const int cell = TextureCache::kCell;
  // Rounded up, so a partial cell at the edge counts: 70 pixels make 3 columns, the last 6 pixels
  // wide.
  int cols = (s->w + cell - 1) / cell, rows = (s->h + cell - 1) / cell;
  std::vector<SDL_Rect> parts;
  // In another format the alpha byte may lie elsewhere, so the whole picture counts as visible.
  if (s->format->format != SDL_PIXELFORMAT_RGBA32) {
    parts.push_back({0, 0, s->w, s->h});
    return parts;
  }
  for (int row = 0; row < rows; ++row) {
    int y0 = row * cell, y1 = std::min(s->h, y0 + cell);
    int runStart = -1;
    // One column past the end is visited as invisible, to close a run that reaches the edge. At
    // width 70 with cells 1 and 2 visible, the run closes at column 3 as x 32, width 38.
    for (int col = 0; col <= cols; ++col) {
      bool visible = false;
      if (col < cols) {
        int x0 = col * cell, x1 = std::min(s->w, x0 + cell);
        for (int y = y0; y < y1 && !visible; ++y) {
          const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
          for (int x = x0; x < x1; ++x)
            if (p[x * 4 + 3]) {
              visible = true;
              break;
            }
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

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [k, s] : entries_) SDL_DestroyTexture(s.entry.texture);
}

const TextureCache::Entry& TextureCache::get(const std::string& key, const std::function<SDL_Surface*()>& paint) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    Slot slot;
    if (SDL_Surface* s = paint()) {
      slot.entry.texture = SDL_CreateTextureFromSurface(renderer_, s);
      slot.entry.w = s->w;
      slot.entry.h = s->h;
      slot.entry.parts = visibleParts(s);
      SDL_FreeSurface(s);
      if (slot.entry.texture) SDL_SetTextureBlendMode(slot.entry.texture, SDL_BLENDMODE_BLEND);
    }
    // A null surface from paint() is stored too, as an entry without texture or parts, so paint()
    // is not called again while the key stays in use.
    it = entries_.emplace(key, slot).first;
  }
  it->second.lastUsed = frame_;
  return it->second.entry;
}

void TextureCache::endFrame() {
  ++frame_;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > 60) {
      SDL_DestroyTexture(it->second.entry.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace of::sdl
