#include "platform/sdl/scene_layer.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/blend_fill.h"

namespace of::sdl {
namespace {

// Ten seconds at 60 frames a second: a flash at every hit keeps its picture.
constexpr uint64_t kIdleFramesKept = 600;
// Rows saved and composited together: 16 rows of a 1080-pixel window are 69 KB, well inside
// the processor's second-level cache.
constexpr int kBandRows = 16;

// Row by row: both surfaces have the same format and size; r is inside both.
void copyRows(const SDL_Surface* from, SDL_Surface* to, SDL_Rect r) {
  SDL_Rect whole{0, 0, to->w, to->h};
  if (!SDL_IntersectRect(&r, &whole, &r)) return;
  const size_t bytes = static_cast<size_t>(r.w) * 4;
  for (int y = r.y; y < r.y + r.h; ++y)
    std::memcpy(static_cast<Uint8*>(to->pixels) + y * to->pitch + r.x * 4,
                static_cast<const Uint8*>(from->pixels) + y * from->pitch + r.x * 4, bytes);
}

}  // namespace

SceneLayer::~SceneLayer() { freePicture(); }

void SceneLayer::freePicture() {
  SDL_FreeSurface(picture_);
  SDL_SIMDFree(pixels_);
  picture_ = nullptr;
  pixels_ = nullptr;
}

bool SceneLayer::fits(const SDL_Surface* window) {
  Uint32 format = window->format->format;
  if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || SDL_MUSTLOCK(window) ||
      window->pitch < window->w * 4)
    return false;
  if (picture_ && (picture_->w != window->w || picture_->h != window->h || picture_->pitch != window->pitch ||
                   picture_->format->format != format))
    freePicture();
  if (!picture_) {
    // The window's pitch, so the two can trade pixels. Rows start on 32-byte lines when the
    // window's do (the blends' streamed stores want that).
    const size_t bytes = static_cast<size_t>(window->pitch) * static_cast<size_t>(window->h);
    pixels_ = SDL_SIMDAlloc(bytes);
    if (!pixels_) return false;
    picture_ = SDL_CreateRGBSurfaceWithFormatFrom(pixels_, window->w, window->h, 32, window->pitch, format);
    if (!picture_) {
      SDL_SIMDFree(pixels_);
      pixels_ = nullptr;
      return false;
    }
  }
  return true;
}

void SceneLayer::drawIntoPicture(SDL_Surface* window) {
  if (!picture_ || traded_) return;
  std::swap(window->pixels, picture_->pixels);
  traded_ = true;
}

void SceneLayer::drawIntoWindow(SDL_Surface* window) {
  if (!traded_) return;
  std::swap(window->pixels, picture_->pixels);
  traded_ = false;
}

void SceneLayer::composite(SDL_Surface* window, const SDL_Rect& r, const SDL_Color* overlay) const {
  if (!picture_) return;
  if (!overlay) return copyRows(picture_, window, r);
  SDL_Rect saved;
  SDL_GetClipRect(window, &saved);
  SDL_SetClipRect(window, &r);
  blendFillFrom(picture_, window, r, *overlay);
  SDL_SetClipRect(window, &saved);
}

void SceneLayer::saveAndComposite(SDL_Surface* window, const SDL_Rect& r, const SDL_Color* overlay) {
  if (!picture_) return;
  if (!overlay) return copyRows(window, picture_, r);  // the window already is the picture
  for (int y = r.y; y < r.y + r.h; y += kBandRows) {
    const SDL_Rect band{r.x, y, r.w, std::min(kBandRows, r.y + r.h - y)};
    copyRows(window, picture_, band);
    composite(window, band, overlay);
  }
}

void SceneLayer::endFrame(bool used) {
  idleFrames_ = used ? 0 : idleFrames_ + 1;
  if (idleFrames_ > kIdleFramesKept && picture_ && !traded_) freePicture();
}

}  // namespace of::sdl
