#include "platform/sdl/text_cache.h"

#include <cstdio>

#include "platform/sdl/blend_copy.h"
#include "platform/sdl/draw_list.h"
#include "platform/sdl/font_finder.h"

namespace of::sdl {

TextCache::TextCache(SDL_Renderer* r) : renderer_(r) {}

TextCache::~TextCache() {
  for (auto& [k, e] : labels_) SDL_DestroyTexture(e.label.texture);
  for (Face* face : {&regularFace_, &boldFace_})
    if (face->font) TTF_CloseFont(face->font);
}

bool TextCache::available() {
  if (looked_) return ok_;
  looked_ = true;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    std::fprintf(stderr, "orbitfling: text is off: SDL_ttf did not start (%s)\n", TTF_GetError());
    return ok_ = false;
  }
  regular_ = findFont(false);
  bold_ = findFont(true);
  if (bold_.empty()) bold_ = regular_;
  if (regular_.empty()) {
    std::fprintf(stderr,
                 "orbitfling: text is off: DejaVu Sans not found (install fonts-dejavu-core or set OF_FONT to a .ttf)\n");
    return ok_ = false;
  }
  return ok_ = true;
}

TTF_Font* TextCache::font(int px, bool bold) {
  // One face per file, opened on its first use and set to each size as a label asks for it:
  // opening a face reads and parses the whole file, setting a size only rescales it.
  Face& face = bold ? boldFace_ : regularFace_;
  if (!face.font && !face.failed) {
    const std::string& file = bold ? bold_ : regular_;
    face.font = TTF_OpenFont(file.c_str(), px);
    if (!face.font) {
      std::fprintf(stderr, "orbitfling: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
      face.failed = true;
      return nullptr;
    }
    face.size = px;
  }
  if (!face.font) return nullptr;
  if (face.size != px) {
    if (TTF_SetFontSize(face.font, px) != 0) {
      std::fprintf(stderr, "orbitfling: cannot set font size %d: %s\n", px, TTF_GetError());
      face.size = 0;
      return nullptr;
    }
    face.size = px;
  }
  return face.font;
}

TextCache::Label TextCache::get(const std::string& text, int px, bool bold, int wrapWidth, int align, SDL_Color color) {
  if (text.empty() || px <= 0 || !available()) return {};
  // Alpha is left to the copy, so a fading label keeps one texture.
  Uint32 packed = (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
  auto it = labels_.find(Probe{text, px, bold, wrapWidth, align, packed});
  if (it != labels_.end()) {
    it->second.lastUsed = frame_;
    return it->second.label;
  }
  Entry e;
  e.lastUsed = frame_;
  ++rendered_;
  if (TTF_Font* f = font(px, bold)) {
    TTF_SetFontWrappedAlign(f, align == 0 ? TTF_WRAPPED_ALIGN_LEFT
                                          : align == 2 ? TTF_WRAPPED_ALIGN_RIGHT : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Color fg{color.r, color.g, color.b, 255};
    SDL_Surface* s = wrapWidth > 0 ? TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), fg, static_cast<Uint32>(wrapWidth))
                                   : TTF_RenderUTF8_Blended(f, text.c_str(), fg);
    if (s) {
      e.label.texture = readableTexture(renderer_, s);
      e.label.w = s->w;
      e.label.h = s->h;
      SDL_FreeSurface(s);
    }
  }
  labels_.emplace(std::make_tuple(text, px, bold, wrapWidth, align, packed), e);
  return e.label;
}

TextCache::Label TextCache::find(const std::string& text, int px, bool bold, int wrapWidth, int align,
                                 SDL_Color color) {
  if (text.empty() || px <= 0 || !available()) return {};
  Uint32 packed = (Uint32(color.r) << 16) | (Uint32(color.g) << 8) | color.b;
  auto it = labels_.find(Probe{text, px, bold, wrapWidth, align, packed});
  if (it == labels_.end()) return {};
  it->second.lastUsed = frame_;
  return it->second.label;
}

void TextCache::endFrame() {
  ++frame_;
  rendered_ = 0;
  for (auto it = labels_.begin(); it != labels_.end();) {
    if (frame_ - it->second.lastUsed > 60) {
      if (destroyedInto_ && it->second.label.texture) destroyedInto_->textureDestroyed(it->second.label.texture);
      SDL_DestroyTexture(it->second.label.texture);
      it = labels_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace of::sdl
