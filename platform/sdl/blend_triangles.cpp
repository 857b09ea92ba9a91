#include "platform/sdl/blend_triangles.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace of::sdl {
namespace {

// A corner further out than this (in pixels) could overflow SDL's 32-bit edge sums: such a
// call is SDL's to draw.
constexpr float kFarthest = 8000.0f;

struct Edge {
  long long start, stepX, stepY;  // its value at the box's first pixel, per pixel right, per row down
  long long bias;                 // 0 on a top or left edge, -1 elsewhere: a pixel on it is the neighbour's
};

long long cross(const SDL_Point& a, const SDL_Point& b, long long cx, long long cy) {
  return static_cast<long long>(b.x - a.x) * (cy - a.y) - static_cast<long long>(b.y - a.y) * (cx - a.x);
}

bool isTopLeft(const SDL_Point& a, const SDL_Point& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// The span of the row's pixels (0 to last) where the edge's value plus its bias is not negative.
inline void narrow(long long value, long long step, int& first, int& last) {
  if (step > 0) {
    if (value < 0) first = static_cast<int>(std::max<long long>(first, (-value + step - 1) / step));
  } else if (step < 0) {
    if (value < 0) last = -1;
    else last = static_cast<int>(std::min<long long>(last, value / -step));
  } else if (value < 0) {
    last = -1;
  }
}

// The blend of one colour: what SDL's straight blend adds from the source in each channel
// (c * a >> 8; the alpha channel a * 255 >> 8), and the weight left to the destination.
struct SpanBlend {
  Uint32 source = 0;  // the colour as an ARGB8888 word, or the word an unblended triangle writes
  Uint32 alpha = 0;
  bool copied = false;  // every pixel is the source word
  Uint16 part[4] = {};  // b, g, r, a
  Uint16 keep = 0;
};

// Unblended (SDL_BLENDMODE_NONE), SDL writes the colour as the surface maps it: an RGB888
// window's spare byte 0, an ARGB8888 one's the colour's alpha.
SpanBlend spanBlend(SDL_Color c, bool blended, bool alphaChannel) {
  SpanBlend b;
  b.alpha = c.a;
  b.source = (Uint32{c.a} << 24) | (Uint32{c.r} << 16) | (Uint32{c.g} << 8) | c.b;
  b.copied = !blended || c.a == 255;  // an opaque source pixel is copied whole
  if (!blended && !alphaChannel) b.source &= 0x00FFFFFFu;
  b.part[0] = static_cast<Uint16>((c.b * c.a) >> 8);
  b.part[1] = static_cast<Uint16>((c.g * c.a) >> 8);
  b.part[2] = static_cast<Uint16>((c.r * c.a) >> 8);
  b.part[3] = static_cast<Uint16>((c.a * 255) >> 8);
  b.keep = static_cast<Uint16>(255 - c.a);
  return b;
}

inline Uint32 blendPixel(Uint32 d, const SpanBlend& b) {
  Uint32 out = 0;
  for (int k = 0; k < 4; ++k) out |= (b.part[k] + ((((d >> (8 * k)) & 0xFFu) * b.keep) >> 8)) << (8 * k);
  return out;
}

void blendSpan(Uint32* p, int n, const SpanBlend& b) {
  if (b.copied) {
    std::fill(p, p + n, b.source);
    return;
  }
  int x = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i part = _mm_set_epi16(static_cast<short>(b.part[3]), static_cast<short>(b.part[2]),
                                     static_cast<short>(b.part[1]), static_cast<short>(b.part[0]),
                                     static_cast<short>(b.part[3]), static_cast<short>(b.part[2]),
                                     static_cast<short>(b.part[1]), static_cast<short>(b.part[0]));
  const __m128i keep = _mm_set1_epi16(static_cast<short>(b.keep));
  for (; x + 4 <= n; x += 4) {
    auto* at = reinterpret_cast<__m128i*>(p + x);
    __m128i d = _mm_loadu_si128(at);
    __m128i lo = _mm_add_epi16(part, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), keep), 8));
    __m128i hi = _mm_add_epi16(part, _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), keep), 8));
    _mm_storeu_si128(at, _mm_packus_epi16(lo, hi));
  }
#endif
  for (; x < n; ++x) p[x] = blendPixel(p[x], b);
}

bool isSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool sameColour(SDL_Color a, SDL_Color b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The triangles of a call as SDL's software renderer walks them, in pairs: `draw(k, true)` for
// two that share an edge and make an upright rectangle of one colour (k: their six indices, which
// SDL fills as a rectangle), `draw(k, false)` for every other triangle alone (k: its three).
template <typename Draw>
void walkPairs(const SDL_Vertex* v, const int* indices, int indexCount, Draw draw) {
  int prev[3] = {-1, -1, -1};
  for (int i = 0; i < indexCount; i += 3) {
    const int k0 = indices[i], k1 = indices[i + 1], k2 = indices[i + 2];
    if (prev[0] == -1) {
      prev[0] = k0, prev[1] = k1, prev[2] = k2;
      continue;
    }
    int shared = 0;
    for (int p : prev) shared += (p == k0 || p == k1 || p == k2) ? 1 : 0;
    bool quad = shared == 2;
    if (quad) {
      const float x0 = v[k0].position.x, y0 = v[k0].position.y, x1 = v[k1].position.x, y1 = v[k1].position.y,
                  x2 = v[k2].position.x, y2 = v[k2].position.y;
      int a = (x0 <= x1 && y0 <= y1) ? (x0 <= x2 && y0 <= y2 ? k0 : k2) : (x1 <= x2 && y1 <= y2 ? k1 : k2);
      int b = (x0 >= x1 && y0 >= y1) ? (x0 >= x2 && y0 >= y2 ? k0 : k2) : (x1 >= x2 && y1 >= y2 ? k1 : k2);
      int c = k0 != a && k0 != b ? k0 : k1 != a && k1 != b ? k1 : k2;
      int c2 = prev[0] != a && prev[0] != b ? prev[0] : prev[1] != a && prev[1] != b ? prev[1] : prev[2];
      auto rectangle = [&](int corner) {
        const SDL_FPoint& p0 = v[a].position;
        const SDL_FPoint& p1 = v[b].position;
        const SDL_FPoint& p2 = v[corner].position;
        return (p0.x == p2.x && p1.y == p2.y) || (p0.y == p2.y && p1.x == p2.x);
      };
      quad = rectangle(c) && rectangle(c2) && sameColour(v[a].color, v[b].color) &&
             sameColour(v[a].color, v[c].color) && sameColour(v[a].color, v[c2].color);
    }
    if (quad) {
      const int pair[6] = {prev[0], prev[1], prev[2], k0, k1, k2};
      draw(pair, true);
      prev[0] = -1;
    } else {
      draw(prev, false);
      prev[0] = k0, prev[1] = k1, prev[2] = k2;
    }
  }
  if (prev[0] != -1) draw(prev, false);
}

bool flat(const SDL_Vertex* v, const int* k) {
  return sameColour(v[k[0]].color, v[k[1]].color) && sameColour(v[k[1]].color, v[k[2]].color);
}

// The rectangle SDL's software renderer clips its drawing to: the renderer's clip moved by the
// viewport and kept inside it, or the viewport.
SDL_Rect surfaceClip(SDL_Renderer* r) {
  SDL_Rect viewport{}, clip{};
  SDL_RenderGetViewport(r, &viewport);
  if (!SDL_RenderIsClipEnabled(r)) return viewport;
  SDL_RenderGetClipRect(r, &clip);
  clip.x += viewport.x;
  clip.y += viewport.y;
  SDL_Rect inside{};
  SDL_IntersectRect(&viewport, &clip, &inside);
  return inside;
}

}  // namespace

void blendTriangle(SDL_Surface* out, const SDL_Rect& clip, SDL_Point d0, SDL_Point d1, SDL_Point d2, SDL_Color c,
                   SDL_BlendMode mode) {
  const bool blended = mode != SDL_BLENDMODE_NONE;
  long long area = cross(d0, d1, d2.x, d2.y);
  if (area == 0 || (blended && c.a == 0)) return;  // a flat triangle, or one that leaves every pixel as it is
  // SDL's box: the corners' extent in whole pixels, the last column and row left out.
  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  SDL_Rect box{minX >> 1, minY >> 1, (maxX - minX) >> 1, (maxY - minY) >> 1};
  const SDL_Rect surface{0, 0, out->w, out->h};
  if (!SDL_IntersectRect(&box, &surface, &box) || !SDL_IntersectRect(&box, &clip, &box)) return;
  const bool clockwise = area > 0;
  const long long sign = clockwise ? 1 : -1;
  // Each edge's sum at the middle of the box's first pixel and its steps (a pixel is two units).
  const long long px = 2LL * box.x + 1, py = 2LL * box.y + 1;
  Edge e[3] = {
      {cross(d1, d2, px, py), 2LL * (d1.y - d2.y), 2LL * (d2.x - d1.x), isTopLeft(d1, d2, clockwise) ? 0 : -1},
      {cross(d2, d0, px, py), 2LL * (d2.y - d0.y), 2LL * (d0.x - d2.x), isTopLeft(d2, d0, clockwise) ? 0 : -1},
      {cross(d0, d1, px, py), 2LL * (d0.y - d1.y), 2LL * (d1.x - d0.x), isTopLeft(d0, d1, clockwise) ? 0 : -1},
  };
  for (Edge& edge : e) {
    edge.start *= sign;
    edge.stepX *= sign;
    edge.stepY *= sign;
  }
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return;
  const SpanBlend blend = spanBlend(c, blended, out->format->format == SDL_PIXELFORMAT_ARGB8888);
  auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + box.y * out->pitch) + box.x;
  for (int y = 0; y < box.h; ++y) {
    int first = 0, last = box.w - 1;
    for (const Edge& edge : e) narrow(edge.start + y * edge.stepY + edge.bias, edge.stepX, first, last);
    if (first <= last) blendSpan(row + first, last - first + 1, blend);
    row = reinterpret_cast<Uint32*>(reinterpret_cast<Uint8*>(row) + out->pitch);
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
}

bool blendTriangles(SDL_Renderer* r, SDL_Surface* out, const SDL_Vertex* v, int vertexCount, const int* indices,
                    int indexCount) {
  const Uint32 format = out ? out->format->format : 0;
  if (!r || (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_RGB888) || !indices || indexCount <= 0 ||
      indexCount % 3 != 0 || vertexCount < 3 || !isSoftware(r))
    return false;
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  if (SDL_GetRenderDrawBlendMode(r, &mode) != 0 || (mode != SDL_BLENDMODE_BLEND && mode != SDL_BLENDMODE_NONE))
    return false;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(r, &scaleX, &scaleY);
  if (scaleX != 1.0f || scaleY != 1.0f) return false;
  for (int i = 0; i < indexCount; ++i)
    if (indices[i] < 0 || indices[i] >= vertexCount) return false;
  for (int i = 0; i < vertexCount; ++i)
    if (!(std::fabs(v[i].position.x) < kFarthest) || !(std::fabs(v[i].position.y) < kFarthest)) return false;
  if (mode == SDL_BLENDMODE_NONE) {
    // Unblended, SDL draws a rectangle or a triangle of several colours inside a longer call
    // otherwise than alone (it blends them): such a call is SDL's to draw whole.
    bool ownWay = false;
    walkPairs(v, indices, indexCount, [&](const int* k, bool rectangle) { ownWay = ownWay || rectangle || !flat(v, k); });
    if (ownWay) return false;
  }

  SDL_RenderFlush(r);  // what SDL has queued lands first
  SDL_Rect viewport{};
  SDL_RenderGetViewport(r, &viewport);
  const SDL_Rect clip = surfaceClip(r);
  // SDL's fixed point: the position cut to a whole pixel towards zero, times two, the viewport added.
  auto fixed = [&](int k) {
    return SDL_Point{(static_cast<int>(v[k].position.x) << 1) + (viewport.x << 1),
                     (static_cast<int>(v[k].position.y) << 1) + (viewport.y << 1)};
  };
  auto triangle = [&](const int* k) {
    if (flat(v, k)) {
      blendTriangle(out, clip, fixed(k[0]), fixed(k[1]), fixed(k[2]), v[k[0]].color, mode);
    } else {
      SDL_RenderGeometry(r, nullptr, v, vertexCount, k, 3);
      SDL_RenderFlush(r);
    }
  };
  // SDL's software renderer walks the triangles in pairs: two that share an edge and make an
  // upright rectangle of one colour are drawn as a filled rectangle, so they are SDL's to draw;
  // every other triangle is drawn alone, in order.
  walkPairs(v, indices, indexCount, [&](const int* k, bool rectangle) {
    if (!rectangle) return triangle(k);
    SDL_RenderGeometry(r, nullptr, v, vertexCount, k, 6);
    SDL_RenderFlush(r);
  });
  return true;
}

}  // namespace of::sdl
