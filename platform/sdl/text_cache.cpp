/*
 * Turns text into textures once and hands the same texture back for as long as the label stays in
 * use. A lookup goes through entry(), which renders on a miss with a face chosen by font(); get()
 * then makes sure a texture exists, while renderAhead() stops at the coverage bytes. endFrame()
 * moves the frame count on and drops labels that have gone unused, so it has to be called once a
 * frame for their age to mean anything. Font files are looked for on the first request that needs
 * them.
 */
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cstdio>

#include "platform/sdl/blend_copy.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/font_finder.h"

namespace of::sdl {

TextCache::TextCache(SDL_Renderer* r) : renderer_(r) {}

// The renderer and SDL_ttf must still be up when this runs, since the textures and the faces
// belong to them.
TextCache::~TextCache() {
  for (auto& [k, e] : labels_) SDL_DestroyTexture(e.label.texture);
  for (Faces* faces : {&regularFaces_, &boldFaces_})
    for (Face& face : faces->open) TTF_CloseFont(face.font);
}

bool TextCache::available() {
  if (looked_) return ok_;
  // Set before the attempt, so a failure is remembered too: the search and its message happen
  // once, and later calls return ok_.
  looked_ = true;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::fprintf(stderr, "orbitfling: text is off: SDL_ttf did not start (%s)\n", TTF_GetError());
    return ok_ = false;
  }
  regular_ = findFont(false);
  bold_ = findFont(true);
  // Bold falls back to the regular file, but not the other way round: without a regular font all
  // text is off.
  if (bold_.empty()) bold_ = regular_;
  if (regular_.empty()) {
    std::fprintf(stderr,
                 "orbitfling: text is off: DejaVu Sans not found (install fonts-dejavu-core or set OF_FONT to a .ttf)\n");
    return ok_ = false;
  }
  return ok_ = true;
}

TTF_Font* TextCache::font(int px, bool bold, bool shownNow) {
  // Opening a face reads and parses the file and sets up its shaping (about a million
  // instructions, as much as loading a label's glyphs again); setting a size only rescales it but
  // drops every glyph the face had loaded. So a face is kept at its size while labels of that size
  // are drawn, and the second face is opened by a label rendered ahead, in a frame with time to
  // spare, never by a label drawn at once.
  Faces& faces = bold ? boldFaces_ : regularFaces_;
  if (faces.failed) return nullptr;
  Face* face = nullptr;
  for (Face& f : faces.open)
    if (f.size == px) face = &f;
  // With one face open at 32, a 48 pixel label drawn now resizes that face, while the same label
  // rendered ahead opens a second one.
  if (!face && (faces.open.empty() || (!shownNow && faces.open.size() < faces.most))) {
    const std::string& file = bold ? bold_ : regular_;
    if (TTF_Font* opened = TTF_OpenFont(file.c_str(), px)) {
      faces.open.push_back({opened, px, 0});
      face = &faces.open.back();
    } else if (faces.open.empty()) {
      std::fprintf(stderr, "orbitfling: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
      faces.failed = true;
      return nullptr;
    } else {
      faces.most = faces.open.size();  // a face more cannot be opened: those open take every size
    }
  }
  if (!face) {
    // The face with the smallest lastShown gives way. With faces at 40 (last shown 7) and 24 (last
    // shown 9), a request for 30 resizes the first.
    face = &faces.open.front();
    for (Face& f : faces.open)
      if (f.lastShown < face->lastShown) face = &f;
    if (TTF_SetFontSize(face->font, px) != 0) {
      std::fprintf(stderr, "orbitfling: cannot set font size %d: %s\n", px, TTF_GetError());
      // No valid request has size 0, so this face cannot match by mistake and the next request
      // that picks it sets its size again.
      face->size = 0;
      return nullptr;
    }
    face->size = px;
  }
  // A label rendered ahead leaves lastShown alone, so the face it resized stays first in line to
  // be resized again.
  if (shownNow) face->lastShown = ++faceUses_;
  return face->font;
}

std::vector<int> TextCache::faceSizes(bool bold) const {
  std::vector<Face> open = (bold ? boldFaces_ : regularFaces_).open;
  std::stable_sort(open.begin(), open.end(), [](const Face& a, const Face& b) { return a.lastShown > b.lastShown; });
  std::vector<int> sizes;
  for (const Face& f : open)
    if (f.size > 0) sizes.push_back(f.size);
  return sizes;
}

namespace {

// Red, green and blue in the low 24 bits with the top byte clear: (255, 128, 0) gives 0xFF8000.
// makeTexture() puts the coverage in that top byte.
Uint32 packedRgb(SDL_Color c) { return (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b; }

}  // namespace

TextCache::Entry& TextCache::entry(const std::string& text, int px, bool bold, int wrapWidth, int align,
                                   SDL_Color color, bool shownNow) {
  // Alpha is left to the copy, so a fading label keeps one texture.
  Uint32 rgb = packedRgb(color);
  // The probe's fields must stay in the order of the map's key, as the two tuples are compared
  // field by field.
  auto it = labels_.find(Probe{text, px, bold, wrapWidth, align, rgb});
  if (it == labels_.end()) {
    it = labels_.emplace(std::make_tuple(text, px, bold, wrapWidth, align, rgb), Entry{}).first;
    it->second.rgb = rgb;
    ++rendered_;
    // The entry is in the map before it is rendered, so a label that fails to render stays as an
    // empty one and is not tried again while it is in use.
    render(it->second, text, px, bold, wrapWidth, align, shownNow);
  }
  it->second.lastUsed = frame_;
  return it->second;
}

void TextCache::render(Entry& e, const std::string& text, int px, bool bold, int wrapWidth, int align,
                       bool shownNow) {
  TTF_Font* f = font(px, bold, shownNow);
  if (!f) return;
  TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                        : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
  SDL_Color fg{Uint8(e.rgb >> 16), Uint8(e.rgb >> 8), Uint8(e.rgb), 255};
  SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), fg, static_cast<Uint32>(wrapWidth))
                                 : TTF_RenderUTF8_Blended(f, text.c_str(), fg);
  if (!s) return;
  e.label.w = s->w;
  e.label.h = s->h;
  if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(s)) {
    // Not the blended format this keeps as coverage: the picture as it is.
    e.label.ink = {0, 0, s->w, s->h};
    e.label.texture = readableTexture(renderer_, s);
    SDL_FreeSurface(s);
    return;
  }
  auto alpha = [s](int x, int y) {
    return static_cast<Uint8>(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x] >> 24);
  };
  // The ink's box: each row is read from its ends inwards until ink is met.
  int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
  for (int y = 0; y < s->h; ++y) {
    int first = 0;
    while (first < s->w && !alpha(first, y)) ++first;
    // Skipping a row without ink also guarantees that the backward scan below stops at an ink
    // pixel before it runs off the row.
    if (first == s->w) continue;
    int last = s->w - 1;
    while (!alpha(last, y)) --last;
    x0 = std::min(x0, first), x1 = std::max(x1, last);
    // Rows come in ascending order, so the latest row with ink is the lowest and y1 needs no max.
    y0 = std::min(y0, y), y1 = y;
  }
  // x1 is still -1 when no pixel had ink, as with spaces: the label keeps its laid out size but
  // gets neither texture nor coverage.
  if (x1 >= 0) {
    e.label.ink = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    if (shownNow) {
      // Its texture straight from SDL_ttf's pixels over the ink.
      if (SDL_Surface* ink = SDL_CreateRGBSurfaceWithFormatFrom(static_cast<Uint8*>(s->pixels) + y0 * s->pitch + x0 * 4,
                                                                e.label.ink.w, e.label.ink.h, 32, s->pitch,
                                                                SDL_PIXELFORMAT_ARGB8888)) {
        // ink only borrows the pixels of s, starting at its first ink pixel (with a pitch of 400,
        // x0 = 3 and y0 = 2 that is byte 812), so s must be freed after it.
        e.label.texture = readableTexture(renderer_, ink);
        SDL_FreeSurface(ink);
      }
    }
    // Reached for a label rendered ahead, and also when the direct texture could not be made, so
    // that get() can try again from the coverage.
    if (!e.label.texture) {
      e.coverage.resize(static_cast<size_t>(e.label.ink.w) * static_cast<size_t>(e.label.ink.h));
      Uint8* out = e.coverage.data();
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) *out++ = alpha(x, y);
    }
  }
  SDL_FreeSurface(s);
}

void TextCache::makeTexture(Entry& e) {
  if (e.label.texture || e.coverage.empty()) return;
  const SDL_Rect& ink = e.label.ink;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, ink.w, ink.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return;
  const Uint8* in = e.coverage.data();
  for (int y = 0; y < ink.h; ++y) {
    Uint32* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    // Coverage 0x80 with colour 0xFF8000 becomes the pixel 0x80FF8000.
    for (int x = 0; x < ink.w; ++x) row[x] = (Uint32(*in++) << 24) | e.rgb;
  }
  e.label.texture = readableTexture(renderer_, s);
  SDL_FreeSurface(s);
  // Swapping with an empty vector gives the memory back, which clear() would not. If the texture
  // failed, the coverage stays for the next get().
  if (e.label.texture) std::vector<Uint8>().swap(e.coverage);
}

TextCache::Label TextCache::get(const std::string& text, int px, bool bold, int wrapWidth, int align, SDL_Color color) {
  // available() comes last, so an empty label does not set off the font search.
  if (text.empty() || px <= 0 || !available()) return {};
  Entry& e = entry(text, px, bold, wrapWidth, align, color, true);
  makeTexture(e);
  return e.label;
}

void TextCache::renderAhead(const std::string& text, int px, bool bold, int wrapWidth, int align, SDL_Color color) {
  if (text.empty() || px <= 0 || !available()) return;
  entry(text, px, bold, wrapWidth, align, color, false);
}

bool TextCache::has(const std::string& text, int px, bool bold, int wrapWidth, int align, SDL_Color color) {
  if (text.empty() || px <= 0 || !available()) return false;
  auto it = labels_.find(Probe{text, px, bold, wrapWidth, align, packedRgb(color)});
  if (it == labels_.end()) return false;
  it->second.lastUsed = frame_;
  return true;
}

void TextCache::endFrame() {
  ++frame_;
  rendered_ = 0;
  for (auto it = labels_.begin(); it != labels_.end();) {
    // A label last used in frame 100 goes in the call that brings frame_ to 161.
    if (frame_ - it->second.lastUsed > 60) {
      // The list is told while the texture still exists, before its pointer goes stale.
      if (destroyedInto_ && it->second.label.texture) destroyedInto_->textureDestroyed(it->second.label.texture);
      SDL_DestroyTexture(it->second.label.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace of::sdl
