#pragma once
// Builds triangles for the procedural shapes and hands them to SDL_RenderGeometry in as
// few calls as possible (consecutive shapes on the same texture share one call).
// Shapes are described in a local frame and mapped to output pixels by an affine map.
#include <SDL.h>

#include <vector>

#include "platform/core/math.h"
#include "platform/sdl/draw_list.h"

namespace of::sdl {

struct Affine {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // X = a x + b y + tx, Y = c x + d y + ty
  Vec2 apply(float x, float y) const { return {a * x + b * y + tx, c * x + d * y + ty}; }
  // Output pixels per local unit (the larger axis), for choosing segment counts and feathers.
  float pixelsPerUnit() const { return std::fmax(std::hypot(a, c), std::hypot(b, d)); }
};

SDL_Color toSdl(Color c);

class GeometryBatch {
 public:
  // Each flush appends one call to `out`.
  explicit GeometryBatch(DrawList& out) : out_(out) {}
  void setTexture(SDL_Texture* t);
  void flush();

  void vertex(Vec2 p, SDL_Color c, Vec2 uv = {});
  void triangle(int i0, int i1, int i2);
  int next() const { return static_cast<int>(verts_.size()); }

  // Filled disc with a soft edge one output pixel wide.
  void disc(const Affine& m, Vec2 centre, float radius, Color color);
  // Disc whose colour goes from `inner` at `highlight` to `outer` at the rim.
  void shadedDisc(const Affine& m, Vec2 centre, float radius, Vec2 highlight, Color inner, Color outer);
  // Annulus from r0 to r1, colour c0 at r0 fading to c1 at r1 (halos, rings).
  void annulus(const Affine& m, Vec2 centre, float r0, float r1, Color c0, Color c1, int segments = 0);
  // Ring line of the given width, soft on both edges.
  void ring(const Affine& m, Vec2 centre, float radius, float width, Color color);
  // A soft halo: several annuli with a falloff that reads as glow.
  void halo(const Affine& m, Vec2 centre, float r0, float r1, Color color);
  // Star-shaped polygon around its centre (convex polygons, stars, spikes): a fan.
  void fan(const Affine& m, Vec2 centre, const std::vector<Vec2>& ring, Color color);
  void rect(const Affine& m, float x0, float y0, float x1, float y1, Color color);
  void roundedRect(const Affine& m, float x0, float y0, float x1, float y1, float radius, Color color);
  // A textured quad: local (x0,y0)-(x1,y1), texture coordinates (u0,v0)-(u1,v1).
  void quad(const Affine& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c);
  // A thick segment with soft sides, colour c0 at a to c1 at b.
  void segment(const Affine& m, Vec2 a, Vec2 b, float width, Color c0, Color c1);

  int drawCalls() const { return calls_; }
  using Call = DrawCall;
  // Segments of a circle of this radius: enough that the edge looks round at its size on screen.
  int segmentsFor(const Affine& m, float radius) const;

 private:
  void segmentPiece(const Affine& m, Vec2 a, Vec2 b, float width, Color c0, Color c1);
  DrawList& out_;
  SDL_Texture* texture_ = nullptr;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  int calls_ = 0;
};

}  // namespace of::sdl
