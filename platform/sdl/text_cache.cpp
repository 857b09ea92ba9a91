#include "platform/sdl/text_cache.h"

#include <cstdio>

#include "platform/sdl/draw_list.h"
#include "platform/sdl/font_finder.h"

namespace of::sdl {

TextCache::TextCache(SDL_Renderer* r) : renderer_(r) {}

TextCache::~TextCache() {
  for (auto& [k, e] : labels_) SDL_DestroyTexture(e.label.texture);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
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
  auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  const std::string& file = bold ? bold_ : regular_;
  TTF_Font* f = TTF_OpenFont(file.c_str(), px);
  if (!f) std::fprintf(stderr, "orbitfling: cannot open font %s: %s\n", file.c_str(), TTF_GetError());
  return fonts_[key] = f;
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
      e.label.texture = SDL_CreateTextureFromSurface(renderer_, s);
      e.label.w = s->w;
      e.label.h = s->h;
      SDL_FreeSurface(s);
      if (e.label.texture) SDL_SetTextureBlendMode(e.label.texture, SDL_BLENDMODE_BLEND);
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
