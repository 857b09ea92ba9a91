#include "platform/sdl/blend_fill.h"

#include <cstdint>

#include "platform/sdl/vector_width.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if OF_PIXELS_AVX2
#include <immintrin.h>
#endif

namespace of::sdl {
namespace {

// Two 8-bit lanes (bits 0-7 and 16-23) each times k and divided by 255, rounded down as SDL
// does (x / 255 == (x + 1 + (x >> 8)) >> 8 for every product of two bytes).
inline Uint32 mulLanes(Uint32 lanes, Uint32 k) {
  Uint32 p = lanes * k;
  return ((p + 0x00010001u + ((p >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

inline Uint32 mul(Uint32 a, Uint32 b) { return a * b / 255; }

#if OF_PIXELS_AVX2
// Rows at least this wide are streamed (see blendFillFrom).
constexpr int kStreamedWidth = 256;
#endif

#if defined(__SSE2__)
// Four pixels at once, each channel a 16-bit lane: the same products and the same rounding.
inline __m128i blendHalf(__m128i lanes, __m128i inva, __m128i add) {
  __m128i p = _mm_mullo_epi16(lanes, inva);
  p = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(p, _mm_set1_epi16(1)), _mm_srli_epi16(p, 8)), 8);
  return _mm_add_epi16(p, add);
}
#endif

#if OF_PIXELS_AVX2
// Eight pixels at a time, the same lanes as blendHalf in each half of the register (AVX2
// unpacks and packs within each 128-bit half, so the pixels keep their order). The pixels
// done, a multiple of eight.
OF_TARGET_AVX2 inline __m256i blendHalfWide(__m256i lanes, __m256i inva, __m256i add) {
  __m256i p = _mm256_mullo_epi16(lanes, inva);
  p = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(p, _mm256_set1_epi16(1)), _mm256_srli_epi16(p, 8)), 8);
  return _mm256_add_epi16(p, add);
}

OF_TARGET_AVX2 int blendRowWide(const Uint32* from, Uint32* row, int w, __m128i inv, __m128i add, __m128i keepAlpha,
                                bool stream) {
  const __m256i inv16 = _mm256_broadcastsi128_si256(inv), add16 = _mm256_broadcastsi128_si256(add);
  const __m256i keep = _mm256_broadcastsi128_si256(keepAlpha), zero = _mm256_setzero_si256();
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    __m256i lo = blendHalfWide(_mm256_unpacklo_epi8(d, zero), inv16, add16);
    __m256i hi = blendHalfWide(_mm256_unpackhi_epi8(d, zero), inv16, add16);
    const __m256i out = _mm256_and_si256(_mm256_packus_epi16(lo, hi), keep);
    if (stream) _mm256_stream_si256(reinterpret_cast<__m256i*>(row + x), out);
    else _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + x), out);
  }
  return x;
}
#endif

}  // namespace

bool blendFill(SDL_Surface* s, const SDL_Rect& area, SDL_Color c) { return blendFillFrom(s, s, area, c); }

bool blendFillFrom(const SDL_Surface* under, SDL_Surface* out, const SDL_Rect& area, SDL_Color c) {
  Uint32 format = out->format->format;
  bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
  if (!alpha && format != SDL_PIXELFORMAT_RGB888) return false;
  if (under->format->format != format || under->w != out->w || under->h != out->h) return false;
  SDL_Rect r;
  if (!SDL_IntersectRect(&area, &out->clip_rect, &r)) return true;
  const Uint32 a = c.a, inva = 255 - a;
  // Bits 0-7 blue, 16-23 red; shifted down by 8: green and alpha. The colour is premultiplied.
  const Uint32 addRb = (mul(c.r, a) << 16) | mul(c.b, a);
  const Uint32 addAg = ((alpha ? a : 0) << 16) | mul(c.g, a);
  const Uint32 keepAlpha = alpha ? 0xFFFFFFFFu : 0x00FFFFFFu;  // RGB888 writes its spare byte as 0
  auto* writable = const_cast<SDL_Surface*>(under);
  bool lockUnder = under != out && SDL_MUSTLOCK(under);
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
  if (lockUnder && SDL_LockSurface(writable) != 0) {
    if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
    return false;
  }
#if defined(__SSE2__)
  // Lanes of a pixel in memory order: blue, green, red, alpha.
  const __m128i inv16 = _mm_set1_epi16(static_cast<short>(inva));
  const __m128i add16 = _mm_set_epi16(static_cast<short>(alpha ? a : 0), static_cast<short>(mul(c.r, a)),
                                      static_cast<short>(mul(c.g, a)), static_cast<short>(mul(c.b, a)),
                                      static_cast<short>(alpha ? a : 0), static_cast<short>(mul(c.r, a)),
                                      static_cast<short>(mul(c.g, a)), static_cast<short>(mul(c.b, a)));
  const __m128i keep = _mm_set1_epi32(static_cast<int>(keepAlpha));
  const __m128i zero = _mm_setzero_si128();
#endif
  // One pixel as the loops below make it.
  auto blendPixel = [&](Uint32 d) {
    Uint32 rb = mulLanes(d & 0x00FF00FFu, inva) + addRb;
    Uint32 ag = mulLanes((d >> 8) & 0x00FF00FFu, inva) + addAg;
    return (rb | (ag << 8)) & keepAlpha;
  };
#if OF_PIXELS_AVX2
  const bool wide = wideVectors();
  // A screen made from another picture (a flash over the saved scene) is written past the cache
  // (streamed stores): little of it is read again before the frame is presented (the calls over
  // the flash), and a store that does not first read the line it writes costs less of the
  // memory's time.
  const bool stream = wide && under != out && r.w >= kStreamedWidth;
#endif
  for (int y = r.y; y < r.y + r.h; ++y) {
    const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(under->pixels) + y * under->pitch) + r.x;
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch) + r.x;
    int x = 0;
#if OF_PIXELS_AVX2
    if (wide) {
      if (stream)  // streamed stores want whole 32-byte lines
        for (; x < r.w && (reinterpret_cast<uintptr_t>(row + x) & 31) != 0; ++x) row[x] = blendPixel(from[x]);
      x += blendRowWide(from + x, row + x, r.w - x, inv16, add16, keep, stream);
    }
#endif
#if defined(__SSE2__)
    for (; x + 4 <= r.w; x += 4) {
      __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
      __m128i lo = blendHalf(_mm_unpacklo_epi8(d, zero), inv16, add16);
      __m128i hi = blendHalf(_mm_unpackhi_epi8(d, zero), inv16, add16);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
    }
#endif
    for (; x < r.w; ++x) row[x] = blendPixel(from[x]);
  }
#if OF_PIXELS_AVX2
  if (stream) _mm_sfence();  // the streamed stores land before anyone reads the window
#endif
  if (lockUnder) SDL_UnlockSurface(writable);
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  return true;
}

}  // namespace of::sdl
