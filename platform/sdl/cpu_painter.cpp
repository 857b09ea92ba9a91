#include "platform/sdl/cpu_painter.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace of::sdl {
namespace {

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

float haloAlpha(float d, float r0, float r1, float a) {
  if (d <= r0 || r1 <= r0) return d <= r0 ? a : 0;
  float t = (d - r0) / (r1 - r0);
  return t >= 1 ? 0 : a * (1 - t) * (1 - t);
}

// A straight-alpha colour as one ARGB8888 word (each channel rounded as SDL rounds a float).
Uint32 argb(Color c) {
  auto ch = [](float v) { return static_cast<Uint32>(static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f)); };
  return ch(c.a) << 24 | ch(c.r) << 16 | ch(c.g) << 8 | ch(c.b);
}

Uint32* row(SDL_Surface* s, int y) { return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch); }

}  // namespace

Color over(Color s, Color d) {
  float a = s.a + d.a * (1 - s.a);
  if (a <= 0) return {0, 0, 0, 0};
  return {(s.r * s.a + d.r * d.a * (1 - s.a)) / a, (s.g * s.a + d.g * d.a * (1 - s.a)) / a,
          (s.b * s.a + d.b * d.a * (1 - s.a)) / a, a};
}

float roundReach(const RoundLook& look) {
  if (look.kind == RoundKind::Ring) return look.radius + std::max(look.glow, 1.0f) * 0.5f + 1;
  return look.radius + (look.kind == RoundKind::Sun ? look.glow * 1.8f : look.glow) + 1;
}

Color shadeRoundedRect(float w, float h, float radius, Color color, float px, float py) {
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  // Distance outside the rectangle shrunk by r, minus r: the rounded box's signed distance.
  float qx = std::max(std::fabs(px - w * 0.5f) - (w * 0.5f - r), 0.0f);
  float qy = std::max(std::fabs(py - h * 0.5f) - (h * 0.5f - r), 0.0f);
  float dist = std::hypot(qx, qy) - r;
  color.a *= std::clamp(0.5f - dist, 0.0f, 1.0f);
  return color;
}

Color shadeRound(const RoundLook& look, float dx, float dy) {
  float d = std::hypot(dx, dy), r = look.radius;
  if (look.kind == RoundKind::Ring) {
    // Coverage of the band [r - w/2, r + w/2]; a band thinner than a pixel keeps a pixel and fades.
    float half = std::max(look.glow, 1.0f) * 0.5f, fade = std::min(look.glow, 1.0f);
    Color c = look.color;
    c.a *= fade * std::clamp(half - std::fabs(d - r) + 0.5f, 0.0f, 1.0f);
    return c;
  }
  Color halo = look.glowColor;
  halo.a = 0;
  if (look.glow > 0) {
    if (look.kind == RoundKind::Sun) {
      // A wide faint corona under a tighter bright one.
      float wide = haloAlpha(d, r * 0.9f, r + look.glow * 1.8f, look.glowColor.a * 0.5f);
      float tight = haloAlpha(d, r * 0.95f, r + look.glow * 0.6f, look.glowColor.a);
      halo.a = tight + wide * (1 - tight);
    } else {
      halo.a = haloAlpha(d, r * 0.92f, r + look.glow, look.glowColor.a);
    }
  }
  if (look.kind == RoundKind::Halo) return halo;
  float coverage = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
  if (coverage <= 0) return halo;
  Color c = look.color, body = c;
  if (look.kind == RoundKind::Planet) {
    // Lit from the upper left: light at the highlight, dark at the far rim, a bright limb.
    Color light = mix(c, {1, 1, 1, c.a}, 0.45f), dark{c.r * 0.42f, c.g * 0.42f, c.b * 0.42f, c.a};
    float t = std::clamp(std::hypot(dx + r * 0.35f, dy + r * 0.35f) / (r * 1.35f), 0.0f, 1.0f);
    body = mix(light, dark, t);
    float limb = std::clamp((d - r * 0.86f) / (r * 0.14f), 0.0f, 1.0f) * 0.35f;
    body = mix(body, light, limb);
  } else if (look.kind == RoundKind::Sun) {
    Color core = mix(c, {1, 1, 0.92f, c.a}, 0.75f);
    body = mix(core, c, std::clamp(d / r, 0.0f, 1.0f));
  }
  body.a *= coverage;
  return over(body, halo);
}

int roundPictureSize(const RoundLook& look) { return 2 * static_cast<int>(std::ceil(roundReach(look))) + 2; }

RoundPainter::RoundPainter(const RoundLook& look) : look_(look) {
  size_ = roundPictureSize(look);
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, size_, size_, 32, SDL_PIXELFORMAT_ARGB8888);
  prepare();
}

RoundPainter::RoundPainter(const RoundLook& look, SDL_Surface* into) : look_(look), owned_(false) {
  size_ = roundPictureSize(look);
  bool fits = into && into->w == size_ && into->h == size_ && into->format->format == SDL_PIXELFORMAT_ARGB8888;
  surface_ = fits ? into : nullptr;
  prepare();
}

void RoundPainter::prepare() {
  if (!surface_) return;
  const RoundLook& look = look_;
  // Past the look's reach every pixel is the same clear one (its halo's colour at alpha 0; a
  // ring's band leaves the rest zero): the surface is filled with it and only the pixels within
  // reach are shaded (a sun's square corners, most of a wide halo's, are not).
  float reach = roundReach(look) + 1;
  bool ring = look.kind == RoundKind::Ring;
  clear_ = ring ? 0 : argb(shadeRound(look, 2 * reach + 8, 0));
  for (int y = 0; y < size_ && clear_; ++y) std::fill(row(surface_, y), row(surface_, y) + size_, clear_);
  // A ring is a thin band: pixels clear of it stay transparent.
  float bandHalf = std::max(look.glow, 1.0f) * 0.5f + 1.5f;
  inner_ = ring ? std::max(0.0f, look.radius - bandHalf) : 0.0f;
  outer_ = ring ? look.radius + bandHalf : reach;
  // Every look is the same mirrored across the diagonal (the planet is lit along it, from the
  // upper left); all but the planet are the same in all eight octants (the size is even, the
  // centre between pixels). One part is shaded, each pixel's word worked out once and stored
  // in each place it mirrors to.
  rows_ = look.kind == RoundKind::Planet ? size_ : size_ / 2;
}

RoundPainter::~RoundPainter() {
  if (owned_) SDL_FreeSurface(surface_);
}

bool RoundPainter::paint(long& work) {
  if (!surface_) return true;
  const float c = size_ * 0.5f;
  const bool octant = look_.kind != RoundKind::Planet;
  long skipped = 0;
  for (; y_ < rows_; ++y_, x_ = 0) {
    for (; x_ <= y_; ++x_) {
      if (work <= 0) return false;
      const int x = x_, y = y_;
      float dx = x + 0.5f - c, dy = y + 0.5f - c, d2 = dx * dx + dy * dy;
      if (d2 < inner_ * inner_ || d2 > outer_ * outer_) {
        if ((++skipped & 15) == 0) --work;  // a skipped pixel costs a compare
        continue;
      }
      --work;
      Uint32 px = argb(shadeRound(look_, dx, dy));
      if (px == clear_) continue;
      if (!octant) {
        row(surface_, y)[x] = px;
        row(surface_, x)[y] = px;
        continue;
      }
      const int far = size_ - 1;
      for (auto [u, v] : {std::pair{x, y}, std::pair{y, x}}) {
        row(surface_, v)[u] = px;
        row(surface_, v)[far - u] = px;
        row(surface_, far - v)[u] = px;
        row(surface_, far - v)[far - u] = px;
      }
    }
  }
  return true;
}

SDL_Surface* RoundPainter::take() {
  if (y_ < rows_) return nullptr;
  SDL_Surface* s = surface_;
  surface_ = nullptr;
  return s;
}

SDL_Surface* paintRound(const RoundLook& look) {
  RoundPainter painter(look);
  long unlimited = std::numeric_limits<long>::max();
  painter.paint(unlimited);
  return painter.take();
}

SDL_Surface* paintRoundedRect(int w, int h, float radius, Color color) {
  if (w <= 0 || h <= 0) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  // Away from the four corner squares every pixel is fully covered: one colour, filled by rows;
  // only the corners are shaded pixel by pixel.
  // (Under half a pixel of rounding even the edges are part-covered: then every pixel is shaded.)
  int corner = r < 0.5f ? std::max(w, h) : std::min(static_cast<int>(std::ceil(r)) + 1, std::max(w, h));
  const Uint32 solid = argb(color);
  for (int y = 0; y < h; ++y) std::fill(row(s, y), row(s, y) + w, solid);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      bool inCorner = (y < corner || y >= h - corner) && (x < corner || x >= w - corner);
      if (!inCorner) {
        if (x >= corner && x < w - corner) x = w - corner - 1;  // skip the filled middle of the row
        continue;
      }
      row(s, y)[x] = argb(shadeRoundedRect(static_cast<float>(w), static_cast<float>(h), r, color, x + 0.5f, y + 0.5f));
    }
  return s;
}

}  // namespace of::sdl
