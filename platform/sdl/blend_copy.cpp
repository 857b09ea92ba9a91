#include "platform/sdl/blend_copy.h"

#include <cstdint>
#include <cstring>

#include "platform/sdl/vector_width.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if OF_PIXELS_AVX2
#include <immintrin.h>
#endif

namespace of::sdl {
namespace {

inline Uint32 div255(Uint32 x) { return x / 255; }

inline Uint32 channel(Uint32 p, int shift) { return (p >> shift) & 0xFFu; }

// SDL's straight blend of a pixel with its own alpha (no modulation): each channel
// (s * a >> 8) + (d * (255 - a) >> 8), the alpha channel's source weight 255; a clear pixel
// leaves the destination, an opaque one is copied whole.
inline Uint32 blendStraight(Uint32 s, Uint32 d) {
  const Uint32 a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  Uint32 out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    Uint32 weight = shift == 24 ? 255 : a;
    Uint32 v = ((channel(s, shift) * weight) >> 8) + ((channel(d, shift) * (255 - a)) >> 8);
    out |= (v > 255 ? 255 : v) << shift;
  }
  return out;
}

// SDL's modulated blend: the source's channels times the modulation, then times its alpha,
// each divided by 255 and rounded down, over the destination times 255 - alpha. An RGB888
// destination's spare byte is written as 0.
inline Uint32 blendModulated(Uint32 s, Uint32 d, SDL_Color mod, bool alpha) {
  const Uint32 a = div255(channel(s, 24) * mod.a), inva = 255 - a;
  const Uint32 r = div255(div255(channel(s, 16) * mod.r) * a) + div255(channel(d, 16) * inva);
  const Uint32 g = div255(div255(channel(s, 8) * mod.g) * a) + div255(channel(d, 8) * inva);
  const Uint32 b = div255(div255(channel(s, 0) * mod.b) * a) + div255(channel(d, 0) * inva);
  const Uint32 outA = alpha ? a + div255(channel(d, 24) * inva) : 0;
  return (outA << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)
// x / 255 rounded down in each 16-bit lane, exact for every product of two bytes.
inline __m128i div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha lane (the fourth of its four) in all four of its lanes.
inline __m128i alphaLanes(__m128i px) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px, 0xFF), 0xFF); }

// Two pixels (unpacked to 16-bit lanes) of the straight blend, unrounded cases included.
inline __m128i straightHalf(__m128i s, __m128i d, __m128i alphaOnes) {
  __m128i a = alphaLanes(s);
  __m128i srcPart = _mm_srli_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaOnes)), 8);
  __m128i dstPart = _mm_srli_epi16(_mm_mullo_epi16(d, _mm_xor_si128(a, _mm_set1_epi16(0xFF))), 8);
  return _mm_add_epi16(srcPart, dstPart);
}

inline __m128i modulatedHalf(__m128i s, __m128i d, __m128i mod, __m128i colourLanes, __m128i alphaOnes) {
  __m128i s1 = div255x8(_mm_mullo_epi16(s, mod));
  __m128i a = alphaLanes(s1);
  // Colour lanes times alpha; the alpha lane times 255, which keeps it.
  __m128i s2 = div255x8(_mm_mullo_epi16(s1, _mm_or_si128(_mm_and_si128(a, colourLanes), alphaOnes)));
  __m128i d2 = div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(0xFF), a)));
  return _mm_add_epi16(s2, d2);
}
#endif

#if OF_PIXELS_AVX2
// The same lanes eight pixels at a time: AVX2 unpacks, shuffles and packs within each 128-bit
// half, so each half is the four-pixel loop's register and the pixels keep their order. Each
// returns the pixels it did, a multiple of eight.
OF_TARGET_AVX2 inline __m256i div255Wide(__m256i x) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}
OF_TARGET_AVX2 inline __m256i alphaLanesWide(__m256i px) {
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(px, 0xFF), 0xFF);
}
OF_TARGET_AVX2 inline __m256i straightHalfWide(__m256i s, __m256i d, __m256i alphaOnes) {
  __m256i a = alphaLanesWide(s);
  __m256i srcPart = _mm256_srli_epi16(_mm256_mullo_epi16(s, _mm256_or_si256(a, alphaOnes)), 8);
  __m256i dstPart = _mm256_srli_epi16(_mm256_mullo_epi16(d, _mm256_xor_si256(a, _mm256_set1_epi16(0xFF))), 8);
  return _mm256_add_epi16(srcPart, dstPart);
}
OF_TARGET_AVX2 inline __m256i modulatedHalfWide(__m256i s, __m256i d, __m256i mod, __m256i colourLanes,
                                                __m256i alphaOnes) {
  __m256i s1 = div255Wide(_mm256_mullo_epi16(s, mod));
  __m256i a = alphaLanesWide(s1);
  __m256i s2 = div255Wide(_mm256_mullo_epi16(s1, _mm256_or_si256(_mm256_and_si256(a, colourLanes), alphaOnes)));
  __m256i d2 = div255Wide(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(0xFF), a)));
  return _mm256_add_epi16(s2, d2);
}

OF_TARGET_AVX2 int straightRowWide(const Uint32* from, Uint32* row, int w) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  const __m256i alphaOnes = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    __m256i a = _mm256_and_si256(s, alphaMask);
    __m256i clear = _mm256_cmpeq_epi32(a, zero), opaque = _mm256_cmpeq_epi32(a, alphaMask);
    if (_mm256_movemask_epi8(clear) == -1) continue;
    auto* at = reinterpret_cast<__m256i*>(row + x);
    if (_mm256_movemask_epi8(opaque) == -1) {
      _mm256_storeu_si256(at, s);
      continue;
    }
    __m256i d = _mm256_loadu_si256(at);
    __m256i lo = straightHalfWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), alphaOnes);
    __m256i hi = straightHalfWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), alphaOnes);
    __m256i out = _mm256_packus_epi16(lo, hi);
    out = _mm256_or_si256(_mm256_and_si256(opaque, s), _mm256_andnot_si256(opaque, out));
    out = _mm256_or_si256(_mm256_and_si256(clear, d), _mm256_andnot_si256(clear, out));
    _mm256_storeu_si256(at, out);
  }
  return x;
}

OF_TARGET_AVX2 int modulatedRowWide(const Uint32* from, Uint32* row, int w, SDL_Color mod, bool alpha) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i modLanes = _mm256_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g,
                                            mod.b, mod.a, mod.r, mod.g, mod.b);
  const __m256i colourLanes = _mm256_set_epi16(0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1);
  const __m256i alphaOnes = _mm256_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m256i keep = _mm256_set1_epi32(alpha ? -1 : 0x00FFFFFF);
  const __m256i alphaMask = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + x));
    auto* at = reinterpret_cast<__m256i*>(row + x);
    __m256i d = _mm256_loadu_si256(at);
    if (_mm256_testz_si256(s, alphaMask)) {  // all clear: the destination stays, its spare byte as the blend writes it
      if (!alpha) _mm256_storeu_si256(at, _mm256_and_si256(d, keep));
      continue;
    }
    __m256i lo = modulatedHalfWide(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), modLanes, colourLanes,
                                   alphaOnes);
    __m256i hi = modulatedHalfWide(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), modLanes, colourLanes,
                                   alphaOnes);
    _mm256_storeu_si256(at, _mm256_and_si256(_mm256_packus_epi16(lo, hi), keep));
  }
  return x;
}
#endif

void straightRow(const Uint32* from, Uint32* row, int w, bool wide) {
  int x = 0;
#if OF_PIXELS_AVX2
  if (wide) x = straightRowWide(from, row, w);
#else
  (void)wide;
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i alphaOnes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  for (; x + 4 <= w; x += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    __m128i a = _mm_and_si128(s, alphaMask);
    __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, alphaMask);
    if (_mm_movemask_epi8(clear) == 0xFFFF) continue;  // most of a halo's box
    auto* at = reinterpret_cast<__m128i*>(row + x);
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(at, s);
      continue;
    }
    __m128i d = _mm_loadu_si128(at);
    __m128i lo = straightHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), alphaOnes);
    __m128i hi = straightHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), alphaOnes);
    __m128i out = _mm_packus_epi16(lo, hi);
    out = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, out));
    out = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, out));
    _mm_storeu_si128(at, out);
  }
#endif
  for (; x < w; ++x) row[x] = blendStraight(from[x], row[x]);
}

void modulatedRow(const Uint32* from, Uint32* row, int w, SDL_Color mod, bool alpha, bool wide) {
  int x = 0;
#if OF_PIXELS_AVX2
  if (wide) x = modulatedRowWide(from, row, w, mod, alpha);
#else
  (void)wide;
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i modLanes = _mm_set_epi16(mod.a, mod.r, mod.g, mod.b, mod.a, mod.r, mod.g, mod.b);
  const __m128i colourLanes = _mm_set_epi16(0, -1, -1, -1, 0, -1, -1, -1);
  const __m128i alphaOnes = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m128i keep = _mm_set1_epi32(alpha ? -1 : 0x00FFFFFF);
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; x + 4 <= w; x += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x));
    auto* at = reinterpret_cast<__m128i*>(row + x);
    __m128i d = _mm_loadu_si128(at);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alphaMask), zero)) == 0xFFFF) {
      // All clear: the destination stays, its spare byte as the blend writes it.
      if (!alpha) _mm_storeu_si128(at, _mm_and_si128(d, keep));
      continue;
    }
    __m128i lo = modulatedHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), modLanes, colourLanes, alphaOnes);
    __m128i hi = modulatedHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), modLanes, colourLanes, alphaOnes);
    _mm_storeu_si128(at, _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
  }
#endif
  for (; x < w; ++x) row[x] = blendModulated(from[x], row[x], mod, alpha);
}

#if defined(__SSE2__)
// Rows of an opaque copy about as wide as the screen (the background drawn whole) are written
// past the cache (streamed stores): the copy reads and writes 8 MB at 1080 x 1920, and a store
// that does not first read the line it writes costs less of the memory's time (about 0.25 ms a
// screen on the machine measured). A narrower box is drawn over at once by the calls above the
// background, which then find it in the cache.
constexpr int kStreamedWidth = 1024;
#endif

// SDL's copy without blending: an ARGB8888 window takes the pixels as they are, an RGB888 one
// with its spare byte 0.
void opaqueRow(const Uint32* from, Uint32* row, int w, bool alpha) {
  const Uint32 keepWord = alpha ? 0xFFFFFFFFu : 0x00FFFFFFu;
  int x = 0;
#if defined(__SSE2__)
  const __m128i keep = _mm_set1_epi32(static_cast<int>(keepWord));
  if (w >= kStreamedWidth) {
    for (; x < w && (reinterpret_cast<uintptr_t>(row + x) & 15) != 0; ++x) row[x] = from[x] & keepWord;
    for (; x + 4 <= w; x += 4)
      _mm_stream_si128(reinterpret_cast<__m128i*>(row + x),
                       _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), keep));
    _mm_sfence();  // the streamed stores land before the next call blends over them
  }
  for (; x + 4 <= w; x += 4)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                     _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from + x)), keep));
#else
  if (alpha) {
    std::memcpy(row, from, static_cast<size_t>(w) * 4);
    return;
  }
#endif
  for (; x < w; ++x) row[x] = from[x] & keepWord;
}

bool isSoftware(SDL_Renderer* r) {
  SDL_RendererInfo info{};
  return SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool blendCopy(SDL_Surface* out, const PixelsView& picture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod,
               SDL_BlendMode mode) {
  const Uint32 format = out->format->format;
  const bool alpha = format == SDL_PIXELFORMAT_ARGB8888;
  if (!alpha && format != SDL_PIXELFORMAT_RGB888) return false;
  // SDL blends with the generic modulating loop whenever a modulation is on.
  const bool modulated = (mod.r & mod.g & mod.b) != 255 || mod.a != 255;
  if (mode != SDL_BLENDMODE_BLEND && (mode != SDL_BLENDMODE_NONE || modulated)) return false;
  if (src.w != dst.w || src.h != dst.h || src.w <= 0 || src.h <= 0) return false;
  if (src.x < 0 || src.y < 0 || src.x + src.w > picture.w || src.y + src.h > picture.h) return false;
  // Clipped as SDL clips a blit: the source moves with the destination's corner.
  int sx = src.x, sy = src.y, w = src.w, h = src.h, dx = dst.x, dy = dst.y;
  const SDL_Rect& clip = out->clip_rect;
  if (int cut = clip.x - dx; cut > 0) w -= cut, dx += cut, sx += cut;
  if (int cut = dx + w - clip.x - clip.w; cut > 0) w -= cut;
  if (int cut = clip.y - dy; cut > 0) h -= cut, dy += cut, sy += cut;
  if (int cut = dy + h - clip.y - clip.h; cut > 0) h -= cut;
  if (w <= 0 || h <= 0) return true;
  if (SDL_MUSTLOCK(out) && SDL_LockSurface(out) != 0) return false;
  const bool wide = wideVectors();
  for (int y = 0; y < h; ++y) {
    const auto* from =
        reinterpret_cast<const Uint32*>(reinterpret_cast<const Uint8*>(picture.pixels) + (sy + y) * picture.pitch) + sx;
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + (dy + y) * out->pitch) + dx;
    if (mode == SDL_BLENDMODE_NONE) opaqueRow(from, row, w, alpha);
    else if (modulated) modulatedRow(from, row, w, mod, alpha, wide);
    else straightRow(from, row, w, wide);
  }
  if (SDL_MUSTLOCK(out)) SDL_UnlockSurface(out);
  return true;
}

SDL_Texture* readableTexture(SDL_Renderer* r, SDL_Surface* argb) {
  if (!argb) return nullptr;
  SDL_Texture* t = nullptr;
  if (argb->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(argb) && isSoftware(r)) {
    t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, argb->w, argb->h);
    if (t && SDL_UpdateTexture(t, nullptr, argb->pixels, argb->pitch) != 0) {
      SDL_DestroyTexture(t);
      t = nullptr;
    }
  }
  if (!t) t = SDL_CreateTextureFromSurface(r, argb);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

bool blendCopyTexture(SDL_Renderer* r, SDL_Surface* out, const SDL_Rect& clip, SDL_Texture* t, const SDL_Rect& src,
                      const SDL_Rect& dst, SDL_Color mod, SDL_BlendMode mode) {
  Uint32 format = 0;
  int access = 0, w = 0, h = 0;
  if (!t || src.w != dst.w || src.h != dst.h || SDL_QueryTexture(t, &format, &access, &w, &h) != 0 ||
      format != SDL_PIXELFORMAT_ARGB8888 || access != SDL_TEXTUREACCESS_STREAMING || !isSoftware(r))
    return false;
  // What SDL has queued lands first; the surface's clip is SDL's own state, so it is put back.
  SDL_RenderFlush(r);
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) return false;
  SDL_Rect saved;
  SDL_GetClipRect(out, &saved);
  SDL_SetClipRect(out, &clip);
  bool done = blendCopy(out, {static_cast<const Uint32*>(pixels), pitch, w, h}, src, dst, mod, mode);
  SDL_SetClipRect(out, &saved);
  SDL_UnlockTexture(t);
  return done;
}

}  // namespace of::sdl
