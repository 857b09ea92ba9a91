#include "platform/sdl/rounds_in_steps.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <vector>

#include "platform/sdl/draw_list.h"

namespace of::sdl {

RoundsInSteps::RoundsInSteps(SDL_Renderer* r, PaintCache& cache, DrawList& list)
    : renderer_(r), cache_(cache), list_(list) {
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

namespace {

// A new scratch has this much room to grow (an eighth): a swelling sun passes a new size each
// frame, a few pixels larger.
int withRoom(int size) { return (size + size / 8 + 1) / 2 * 2; }
// Runs of neighbouring pixels are copied a run at a time when they are at least this long on
// average: shorter, a copy's call costs more than looking the pixels up one by one.
constexpr int kShortestRun = 6;
// A texture is taken for a stand-in at most this much smaller (by side) than it.
bool holds(int capacity, int size) { return capacity >= size && capacity * 2 <= size * 3; }
// The side of the stand-in `from` stretched by `scale`: even, as every round picture.
int standInSize(const PaintCache::Entry& from, float scale) { return static_cast<int>(std::lround(from.w * scale / 2)) * 2; }

}  // namespace

RoundsInSteps::~RoundsInSteps() {
  for (auto& [key, s] : scratches_) SDL_DestroyTexture(s.texture);
  for (Scratch& s : spare_) SDL_DestroyTexture(s.texture);
  for (auto& [name, f] : families_) {
    f.painter.reset();
    releaseTarget(f);
  }
}

void RoundsInSteps::releaseTarget(Family& f) {
  if (!f.target) return;
  SDL_FreeSurface(f.view);  // the view only: the pixels are the texture's
  SDL_UnlockTexture(f.target);
  SDL_DestroyTexture(f.target);
  f.target = nullptr;
  f.view = nullptr;
}

void RoundsInSteps::startPainting(Family& f, const std::string& key, const RoundLook& look) {
  f.painting = key;
  f.paintingRadius = look.radius;
  const int size = roundPictureSize(look);
  if (software_) {
    f.target = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size, size);
    void* pixels = nullptr;
    int pitch = 0;
    if (f.target && SDL_LockTexture(f.target, nullptr, &pixels, &pitch) == 0) {
      // A new software texture's pixels start zeroed, as the painter wants them.
      f.view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, size, size, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
      if (!f.view) SDL_UnlockTexture(f.target);
    }
    if (!f.view) {
      SDL_DestroyTexture(f.target);
      f.target = nullptr;
    } else {
      SDL_SetTextureBlendMode(f.target, SDL_BLENDMODE_BLEND);
    }
  }
  f.painter = f.view ? std::make_unique<RoundPainter>(look, f.view) : std::make_unique<RoundPainter>(look);
}

bool RoundsInSteps::paintAtOnce(const std::string& key, const RoundLook& look) {
  if (cache_.has(key)) return cache_.get(key, [] { return nullptr; }).texture != nullptr;
  if (software_) {
    // Painted straight into the texture it will be, as a picture painted in steps: no surface
    // to make and copy over.
    const int size = roundPictureSize(look);
    SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size, size);
    void* pixels = nullptr;
    int pitch = 0;
    if (t && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
      SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(pixels, size, size, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
      RoundPainter painter(look, view);
      long unlimited = std::numeric_limits<long>::max();
      if (view && painter.paint(unlimited) && painter.take()) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        const bool kept = cache_.adopt(key, t, view).texture != nullptr;  // reads its visible cells while locked
        SDL_FreeSurface(view);
        SDL_UnlockTexture(t);
        return kept;
      }
      SDL_FreeSurface(view);
      SDL_UnlockTexture(t);
    }
    SDL_DestroyTexture(t);
  }
  return cache_.get(key, [&] { return paintRound(look); }).texture != nullptr;
}

const RoundsInSteps::Painted* RoundsInSteps::nearestPainted(Family& f, float radius) {
  const Painted* best = nullptr;
  float bestGap = 0;
  for (auto it = f.painted.begin(); it != f.painted.end();) {
    if (!cache_.has(it->second)) {  // let go by the cache since
      it = f.painted.erase(it);
      continue;
    }
    float gap = std::fabs(it->first - radius);
    if (!best || gap < bestGap) {
      best = &*it;
      bestGap = gap;
    }
    ++it;
  }
  return best;
}

void RoundsInSteps::step(Family& f) {
  if (!f.painter || f.steppedAt == frame_ || workLeft_ <= 0) return;
  f.steppedAt = frame_;
  if (!f.painter->paint(workLeft_)) return;
  SDL_Surface* painted = f.painter->take();  // the target's view, when it painted into one
  f.painter.reset();
  if (f.target) {
    if (painted && !cache_.has(f.painting)) {
      cache_.adopt(f.painting, f.target, f.view);  // reads its visible cells while still locked
      SDL_FreeSurface(f.view);
      SDL_UnlockTexture(f.target);
      f.target = nullptr;
      f.view = nullptr;
    } else {
      releaseTarget(f);
    }
  } else if (painted) {
    if (cache_.has(f.painting)) SDL_FreeSurface(painted);
    else cache_.get(f.painting, [&] { return painted; });
  }
  f.painted[f.paintingRadius] = f.painting;
}

bool RoundsInSteps::standIn(const std::string& family, const std::string& key, const RoundLook& look, StandIn& out) {
  Family& f = families_[family];
  if (cache_.has(key) || roundPictureSize(look) < kSmallestInSteps) {
    f.painted[look.radius] = key;
    return false;
  }
  step(f);
  if (cache_.has(key)) return false;  // finished this frame
  const Painted* near = nearestPainted(f, look.radius);
  const bool firstSize = !near;
  if (!near) {
    // The family's first size: the look at half the size, a quarter of the work, is painted at
    // once to stand in (as a galaxy's smaller picture does for it).
    RoundLook half = look;
    half.radius /= 2;
    half.glow /= 2;
    std::string halfKey = family + "/half/" + std::to_string(half.radius);
    if (!paintAtOnce(halfKey, half)) {
      f.painted[look.radius] = key;
      return false;  // the caller paints it at once
    }
    f.painted[half.radius] = halfKey;
    near = nearestPainted(f, look.radius);
  }
  // The frame that paints a family's first half at once (a body coming into view: a sun as a
  // level is won, with a panel's labels that frame) starts no painting of its own for it; the
  // full size is started, and painted a share a frame, from the next frame on.
  if (!f.painter && !firstSize) {
    startPainting(f, key, look);
    step(f);
    if (cache_.has(key)) return false;
    near = nearestPainted(f, look.radius);
  }
  if (!near || near->first <= 0) return false;
  const PaintCache::Entry& from = cache_.get(near->second, [] { return nullptr; });  // kept while it stands in
  if (!from.texture) return false;
  const float scale = look.radius / near->first;
  Uint32 format = 0;
  int access = 0;
  bool readable = software_ && SDL_QueryTexture(from.texture, &format, &access, nullptr, nullptr) == 0 &&
                  format == SDL_PIXELFORMAT_ARGB8888 && access == SDL_TEXTUREACCESS_STREAMING;
  if (!readable) {  // a GPU stretches for free
    whole_.assign(1, {0, 0, from.w, from.h});
    out = {from.texture, static_cast<int>(std::lround(from.w * scale)), &whole_, false, true};
    return out.size > 0;
  }
  Scratch& s = scratchFor(family, key, standInSize(from, scale));
  s.usedAt = frame_;
  out.rewritten = false;
  if (!s.texture || s.from != near->second) {
    if (!resample(s, from, scale)) return false;
    s.from = near->second;
    out.rewritten = true;
  }
  out.texture = s.texture;
  out.stretched = false;
  out.size = s.size;
  out.parts = &s.parts;
  return true;
}

RoundsInSteps::Scratch& RoundsInSteps::scratchFor(const std::string& family, const std::string& key, int size) {
  if (auto it = scratches_.find(key); it != scratches_.end()) return it->second;
  // A body passing a new size each frame takes over the scratch its last size left, unless
  // something drew that this frame: a swelling sun then keeps one texture, not two in turn.
  for (auto it = scratches_.begin(); it != scratches_.end(); ++it) {
    // One that would not hold the new size is left to the body it was made for (two bodies of a
    // look far apart in size, both growing, would otherwise trade textures each frame).
    if (it->second.family != family || it->second.usedAt == frame_ || !holds(it->second.capacity, size)) continue;
    Scratch taken = std::move(it->second);
    scratches_.erase(it);
    taken.from.clear();  // resampled for its new size
    return scratches_[key] = std::move(taken);
  }
  Scratch& s = scratches_[key];
  s.family = family;
  return s;
}

bool RoundsInSteps::scratchTexture(Scratch& s, int size) {
  if (s.texture && holds(s.capacity, size)) {
    s.size = size;
    return true;
  }
  if (s.texture) {
    // Outgrown: kept for a body of a size it holds, but not taken before the next frame (a copy
    // of it this frame still shows what it holds now).
    Scratch outgrown;
    outgrown.texture = s.texture;
    outgrown.capacity = s.capacity;
    outgrown.held = s.held;
    outgrown.usedAt = frame_;
    keepSpare(std::move(outgrown));
    s.texture = nullptr;
  }
  // The spare that holds it most tightly.
  auto best = spare_.end();
  for (auto it = spare_.begin(); it != spare_.end(); ++it)
    if (it->usedAt < frame_ && holds(it->capacity, size) && (best == spare_.end() || it->capacity < best->capacity))
      best = it;
  if (best != spare_.end()) {
    s.texture = best->texture;
    s.capacity = best->capacity;
    s.held = best->held;
    spare_.erase(best);
  } else {
    const int capacity = withRoom(size);
    s.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, capacity, capacity);
    if (!s.texture) return false;
    SDL_SetTextureBlendMode(s.texture, SDL_BLENDMODE_BLEND);
    s.capacity = capacity;
    s.held = 0;  // a new software texture's pixels start clear
  }
  s.size = size;
  return true;
}

bool RoundsInSteps::resample(Scratch& s, const PaintCache::Entry& from, float scale) {
  const int size = standInSize(from, scale);
  if (size <= 0 || !scratchTexture(s, size)) return false;
  void* src = nullptr;
  int srcPitch = 0;
  if (SDL_LockTexture(from.texture, nullptr, &src, &srcPitch) != 0) return false;
  void* dst = nullptr;
  int dstPitch = 0;
  if (SDL_LockTexture(s.texture, nullptr, &dst, &dstPitch) != 0) {
    SDL_UnlockTexture(from.texture);
    return false;
  }
  // The picture's pixel under each pixel of the new size, both centred on the body (-1: clear).
  std::vector<int> at(static_cast<size_t>(size));
  for (int i = 0; i < size; ++i) {
    int k = static_cast<int>(std::floor(from.w * 0.5f + (i + 0.5f - size * 0.5f) / scale));
    at[static_cast<size_t>(i)] = k >= 0 && k < from.w ? k : -1;
  }
  // The columns that fall inside the picture, where `at` rises.
  const auto inside = std::find_if(at.begin(), at.end(), [](int k) { return k >= 0; });
  const auto insideEnd = std::find_if(inside, at.end(), [](int k) { return k < 0; });
  // Stretched or shrunk by a little (a body a few sizes from the one painted), the picture's
  // pixels come in long runs of neighbours, copied a run at a time: where each run from a
  // column ends. Stretched a lot (twice, from half the size) the runs are a pixel or two long,
  // and the pixels are looked up one by one.
  std::vector<int> runEnd(static_cast<size_t>(size));
  int runs = 0;
  for (int i = size - 1; i >= 0; --i) {
    const size_t u = static_cast<size_t>(i);
    const bool goesOn = i + 1 < size && at[u] >= 0 && at[u + 1] == at[u] + 1;
    runEnd[u] = goesOn ? runEnd[u + 1] : i + 1;
    runs += goesOn ? 0 : 1;
  }
  const bool byRuns = runs * kShortestRun <= size;
  // Twice the picture (a family's first size, from the half painted at once): each pixel twice.
  bool doubled = size == 2 * from.w;
  for (int i = 0; doubled && i < size; ++i) doubled = at[static_cast<size_t>(i)] == i / 2;
  // Only what the texture held before can be left to clear: a new texture's pixels start clear.
  const int held = std::min(s.held, size);
  const Uint32* last = nullptr;  // the row above, when it was looked up from the same line
  int lastSy = -1;
  for (int y = 0; y < size; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst) + y * dstPitch);
    int sy = at[static_cast<size_t>(y)];
    if (sy >= 0 && sy == lastSy) {  // stretched: the same line again, every pixel of the row as above
      std::copy(last, last + size, row);
      last = row;
      continue;
    }
    const int toClear = y < s.held ? held : 0;
    if (sy < 0) {
      std::fill(row, row + toClear, 0u);
      continue;
    }
    const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src) + sy * srcPitch);
    // Only the picture's visible cells hold anything to show (a thin ring's band of its square);
    // the rest of the row is clear, and cleared only where the texture held something. The
    // cells come row by row, left to right, so the gaps between them are found in one pass.
    int cleared = 0;
    for (const SDL_Rect& part : from.parts) {
      if (sy < part.y || sy >= part.y + part.h) continue;
      const auto x0 = std::lower_bound(inside, insideEnd, part.x), x1 = std::lower_bound(x0, insideEnd, part.x + part.w);
      const int d0 = static_cast<int>(x0 - at.begin()), d1 = static_cast<int>(x1 - at.begin());
      if (cleared < toClear) std::fill(row + cleared, row + std::min(d0, toClear), 0u);
      if (doubled) {
        int d = d0;
        if (d < d1 && d % 2) {
          row[d] = line[d / 2];
          ++d;
        }
        for (; d + 1 < d1; d += 2) row[d] = row[d + 1] = line[d / 2];
        if (d < d1) row[d] = line[d / 2];
      } else if (byRuns) {
        for (int d = d0; d < d1;) {
          const int e = std::min(runEnd[static_cast<size_t>(d)], d1), k = at[static_cast<size_t>(d)];
          std::copy(line + k, line + k + (e - d), row + d);
          d = e;
        }
      } else {
        for (auto x = x0; x != x1; ++x) row[x - at.begin()] = line[*x];
      }
      cleared = std::max(cleared, d1);
    }
    if (cleared < toClear) std::fill(row + cleared, row + toClear, 0u);
    last = row;
    lastSy = sy;
  }
  s.held = std::max(s.held, size);
  // Copied by its visible cells, as the picture it stands in for: a thin ring's stand-in marks
  // its band as drawn again, not its square.
  if (SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(dst, size, size, 32, dstPitch, SDL_PIXELFORMAT_ARGB8888)) {
    s.parts = visibleParts(view);
    SDL_FreeSurface(view);
  } else {
    s.parts.assign(1, {0, 0, size, size});
  }
  SDL_UnlockTexture(s.texture);
  SDL_UnlockTexture(from.texture);
  return true;
}

void RoundsInSteps::keepSpare(Scratch s) {
  s.parts.clear();
  s.from.clear();
  s.family.clear();
  spare_.push_back(std::move(s));  // trimmed once the frame is drawn: this frame may copy it still
}

void RoundsInSteps::trimSpares() {
  const size_t most = cache_.budget() / PaintCache::kScreensKept;
  size_t bytes = 0;
  for (const Scratch& s : spare_) bytes += s.bytes();
  while (!spare_.empty()) {
    auto oldest = std::min_element(spare_.begin(), spare_.end(),
                                   [](const Scratch& a, const Scratch& b) { return a.usedAt < b.usedAt; });
    if (bytes <= most && frame_ - oldest->usedAt < kSpareFrames) break;
    bytes -= oldest->bytes();
    list_.textureDestroyed(oldest->texture);
    SDL_DestroyTexture(oldest->texture);
    spare_.erase(oldest);
  }
}

void RoundsInSteps::endFrame() {
  for (auto it = scratches_.begin(); it != scratches_.end();) {
    if (it->second.usedAt == frame_) {
      ++it;
      continue;
    }
    // Its pixels are rewritten by whoever takes it next, so calls of this frame that copied it
    // match nothing after that.
    Scratch unused = std::move(it->second);
    it = scratches_.erase(it);
    keepSpare(std::move(unused));
  }
  trimSpares();
  workLeft_ = kWorkPerFrame;
  // Now and then, the families whose pictures the cache has all let go are forgotten.
  if (frame_ % PaintCache::kKeepFrames == 0)
    for (auto it = families_.begin(); it != families_.end();) {
      Family& f = it->second;
      std::erase_if(f.painted, [&](const Painted& p) { return !cache_.has(p.second); });
      it = f.painted.empty() && !f.painter ? families_.erase(it) : std::next(it);
    }
  ++frame_;
}

}  // namespace of::sdl
