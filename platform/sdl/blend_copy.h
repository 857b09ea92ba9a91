#pragma once
// A picture copied 1:1 and blended onto a 32-bit surface, pixel for pixel what SDL's software
// renderer makes of the same SDL_RenderCopy (its rounding: the straight blend's shifts by 8,
// the modulated blend's divisions by 255, the spare byte of an RGB888 window as SDL leaves it),
// eight or four pixels at a time (vector_width.h; a pixel at a time elsewhere, the browser).
// SDL blends a copy with a colour or alpha modulation in a generic loop at about 13 ns a pixel
// at 1080 x 1920; a fading halo over the whole screen was most of a slow frame. An opaque copy
// (no blending: the background's starfield) is copied row by row; SDL converts it pixel by
// pixel into an RGB888 window, about 1 ns a pixel, 2 ms for the screen.
#include <SDL.h>

namespace of::sdl {

// An ARGB8888 picture's pixels: `pitch` bytes a row.
struct PixelsView {
  const Uint32* pixels = nullptr;
  int pitch = 0, w = 0, h = 0;
};

// The rectangle `src` of the picture blended onto `out` at dst's corner (dst's size must be
// src's: no stretching) with colour and alpha modulation `mod` (255, 255, 255, 255 for none),
// clipped as SDL clips a blit: to the picture, then to out's clip rectangle. `mode`
// SDL_BLENDMODE_NONE copies without blending (and without a modulation). False (nothing drawn)
// when `out` is not ARGB8888 or RGB888, the sizes differ, src leaves the picture, or the mode
// is another (or NONE with a modulation).
bool blendCopy(SDL_Surface* out, const PixelsView& picture, const SDL_Rect& src, const SDL_Rect& dst, SDL_Color mod,
               SDL_BlendMode mode = SDL_BLENDMODE_BLEND);

// A texture of an ARGB8888 surface (the caller keeps the surface) whose pixels blendCopy can read:
// on SDL's software renderer a streaming texture, whose lock hands out the texture's own pixels,
// so nothing is kept twice. Elsewhere (a GPU) the usual static texture. Blending on.
SDL_Texture* readableTexture(SDL_Renderer* r, SDL_Surface* argb);

// The copy of texture `t` (src to dst, modulated by `mod`, in `mode` as blendCopy takes it)
// drawn straight into `out`, the surface software renderer `r` draws into, clipped to `clip`:
// what SDL has queued is drawn first. False (nothing drawn; SDL's turn) unless t is one of
// readableTexture's on the software renderer, the copy is 1:1 and blendCopy takes the mode.
bool blendCopyTexture(SDL_Renderer* r, SDL_Surface* out, const SDL_Rect& clip, SDL_Texture* t, const SDL_Rect& src,
                      const SDL_Rect& dst, SDL_Color mod, SDL_BlendMode mode = SDL_BLENDMODE_BLEND);

}  // namespace of::sdl
