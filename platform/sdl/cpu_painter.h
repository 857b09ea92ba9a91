#pragma once
// Round bodies, halos and rounded rectangles painted pixel by pixel on the CPU with exact
// coverage at the edges. Painted once into a texture and then copied 1:1 each frame, they
// cost a fraction of the same shapes rasterised as triangles by the software renderer.
#include <SDL.h>

#include "platform/sdl/round_look.h"

namespace of::sdl {

// A square ARGB8888 surface (the drawing format: no conversion before it is a texture) whose
// centre is the body's centre; caller frees it.
SDL_Surface* paintRound(const RoundLook& look);
// The side of paintRound's square for `look`.
int roundPictureSize(const RoundLook& look);

// The same picture as paintRound, painted a share at a time, so a large body can be finished
// over several frames while a picture already painted stands in for it.
class RoundPainter {
 public:
  explicit RoundPainter(const RoundLook& look);  // fills what lies past the look's reach
  // Paints into `into` (zeroed, ARGB8888, roundPictureSize square; the caller keeps it), which
  // take() then hands back.
  RoundPainter(const RoundLook& look, SDL_Surface* into);
  ~RoundPainter();
  RoundPainter(const RoundPainter&) = delete;
  RoundPainter& operator=(const RoundPainter&) = delete;
  // Shades more pixels while `budget` lasts, taking what it spends from it (sixteen skipped
  // pixels, off a ring's band or past the reach, count as one); true once the picture is whole.
  bool paint(long& budget);
  // The whole picture, once painted (the caller frees it); nullptr before.
  SDL_Surface* take();

 private:
  RoundLook look_;
  SDL_Surface* surface_ = nullptr;
  bool owned_ = true;
  void prepare();
  int size_ = 0, rows_ = 0, y_ = 0, x_ = 0;
  Uint32 clear_ = 0;
  float inner_ = 0, outer_ = 0;
};

// A w x h ARGB8888 surface with the rounded rectangle filling it.
SDL_Surface* paintRoundedRect(int w, int h, float radius, Color color);

}  // namespace of::sdl
