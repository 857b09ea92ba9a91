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

SceneLayer::~SceneLayer() { SDL_FreeSurface(picture_); }

bool SceneLayer::fits(const SDL_Surface* window) {
  Uint32 format = window->format->format;
  if ((format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || SDL_MUSTLOCK(window)) return false;
  if (picture_ && (picture_->w != window->w || picture_->h != window->h || picture_->format->format != format)) {
    SDL_FreeSurface(picture_);
    picture_ = nullptr;
  }
  if (!picture_) picture_ = SDL_CreateRGBSurfaceWithFormat(0, window->w, window->h, 32, format);
  return picture_ != nullptr;
}

void SceneLayer::save(const SDL_Surface* window, const SDL_Rect& r) {
  if (picture_) copyRows(window, picture_, r);
}

void SceneLayer::restore(SDL_Surface* window, const SDL_Rect& r) const {
  if (picture_) copyRows(picture_, window, r);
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
  if (!overlay) return save(window, r);  // the window already is the picture
  for (int y = r.y; y < r.y + r.h; y += kBandRows) {
    const SDL_Rect band{r.x, y, r.w, std::min(kBandRows, r.y + r.h - y)};
    save(window, band);
    composite(window, band, overlay);
  }
}

void SceneLayer::endFrame(bool used) {
  idleFrames_ = used ? 0 : idleFrames_ + 1;
  if (idleFrames_ > kIdleFramesKept && picture_) {
    SDL_FreeSurface(picture_);
    picture_ = nullptr;
  }
}

}  // namespace of::sdl
