#pragma once
// Translucent untextured triangles blended straight into the software renderer's window
// surface, pixel for pixel what SDL's own SDL_RenderGeometry makes of them. SDL's software
// renderer fills each blended triangle into a scratch surface of its box and blits that over
// (200-300 us for a fading hazard's spiked star at 1080 x 1920); here a triangle of one colour
// is a run of blended spans, four pixels at a time with SSE2 (a pixel at a time elsewhere, the
// browser). The same pixels are covered (SDL's half-pixel fixed point, its top-left rule and
// its bounding box, clipped to the surface and the renderer's clip), with the same blend: each
// channel (c * a >> 8) + (d * (255 - a) >> 8), the alpha channel's source weight 255, which is
// also what lands in the spare byte of an RGB888 window.
#include <SDL.h>

namespace of::sdl {

// One triangle of colour `c`, its corners in SDL's fixed point (whole pixels times two, the
// viewport's offset added), blended onto `out` (ARGB8888 or RGB888) inside `clip` and the
// surface. What SDL_SW_FillTriangle does with one colour at all three and SDL_BLENDMODE_BLEND,
// or SDL_BLENDMODE_NONE: the colour written as the surface maps it (the opaque spikes and
// shapes, which SDL writes straight, 30-45 us a hazard's star).
void blendTriangle(SDL_Surface* out, const SDL_Rect& clip, SDL_Point d0, SDL_Point d1, SDL_Point d2, SDL_Color c,
                   SDL_BlendMode mode = SDL_BLENDMODE_BLEND);

// The call SDL_RenderGeometry(r, nullptr, vertices, indices) with the renderer's draw blend
// mode (SDL_BLENDMODE_BLEND or SDL_BLENDMODE_NONE), drawn into `out`, the surface software
// renderer `r` draws into: what SDL has queued lands first. Triangles of one colour are blended here; the rest of the call is
// handed to SDL piece by piece, in order, as SDL would draw it (a pair of triangles it takes for
// a rectangle, a triangle whose corners differ in colour). False (nothing drawn; SDL's turn)
// when `r` is not a software renderer, it is scaled, its draw blend mode is another, the surface
// is of another format, the call has no indices or a bad one, or a corner lies thousands of
// pixels out.
bool blendTriangles(SDL_Renderer* r, SDL_Surface* out, const SDL_Vertex* vertices, int vertexCount, const int* indices,
                    int indexCount);

}  // namespace of::sdl
