/*
 * Turns discs, rings, halos, rounded rectangles, thick lines and textured quads into coloured
 * triangles, collected in one vertex list and one index list. Each shape notes the next free
 * vertex index, appends its corners mapped through the affine, then appends triangles counted from
 * that index. Changing the texture, or an explicit flush, moves the collected lists into a call on
 * the draw list and starts again at index zero, so a flush must not fall between a shape's first
 * vertex and its last triangle, and one is needed after the last shape. SDL's software rasteriser
 * gets no antialiasing here: soft edges are thin strips fading to zero alpha.
 */
#include "platform/sdl/geometry_batch.h"

#include <algorithm>
#include <cmath>

namespace of::sdl {
namespace {

constexpr float kTau = 6.28318530718f;

Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

}  // namespace

// Clamping first keeps the cast within a byte, and the added half rounds to nearest: 0.5 gives
// 127.5 + 0.5 = 128, and 1.0 gives 255.5, cut to 255.
SDL_Color toSdl(Color c) {
  auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

// What is already collected belongs to the old texture, so it is flushed before the switch. Shapes
// without texture coordinates leave them at (0, 0) and would sample that corner of a texture still
// set, so set nullptr before drawing them.
void GeometryBatch::setTexture(SDL_Texture* t) {
  if (t == texture_) return;
  flush();
  texture_ = t;
}

void GeometryBatch::flush() {
  if (!indices_.empty()) {
    DrawCall& c = out_.add(DrawCall::Kind::Geometry);
    c.texture = texture_;
    if (texture_) {
      // A texture can carry alpha of its own, so opaque vertex colours prove nothing here and the
      // texture's own blend mode is taken.
      SDL_GetTextureBlendMode(texture_, &c.blend);
    } else if (std::all_of(verts_.begin(), verts_.end(), [](const SDL_Vertex& v) { return v.color.a == 255; })) {
      // Opaque triangles need no blending: the same pixels, and the software renderer writes
      // them straight instead of blending a scratch copy of each triangle's box.
      c.blend = SDL_BLENDMODE_NONE;
    }
    // The call takes these vertices; the batch goes on in the call's old storage.
    std::swap(c.vertices, verts_);
    std::swap(c.indices, indices_);
    ++calls_;
  }
  // After the swap these may hold an earlier frame's contents; clearing drops those but keeps the
  // capacity. Vertices no triangle refers to are dropped here too.
  verts_.clear();
  indices_.clear();
}

void GeometryBatch::vertex(Vec2 p, SDL_Color c, Vec2 uv) { verts_.push_back({{p.x, p.y}, c, {uv.x, uv.y}}); }

void GeometryBatch::triangle(int i0, int i1, int i2) {
  indices_.push_back(i0);
  indices_.push_back(i1);
  indices_.push_back(i2);
}

int GeometryBatch::segmentsFor(const Affine& m, float radius) const {
  float px = radius * m.pixelsPerUnit();
  // Grows with the square root of the radius in pixels: 100 pixels give 50 segments. Below about 6
  // pixels the floor of 12 holds, from 1296 pixels on the cap of 180.
  return std::clamp(static_cast<int>(std::sqrt(std::max(px, 0.0f)) * 5.0f), 12, 180);
}

void GeometryBatch::disc(const Affine& m, Vec2 c, float r, Color color) {
  shadedDisc(m, c, r, c, color, color);
}

// The feather straddles the rim, half a pixel each side. With r = 10 at 2 pixels per unit it is
// 0.5 units wide, from 9.75 to 10.25.
void GeometryBatch::shadedDisc(const Affine& m, Vec2 c, float r, Vec2 hl, Color inner, Color outer) {
  if (r <= 0) return;
  int n = segmentsFor(m, r);
  float feather = 1.0f / std::max(m.pixelsPerUnit(), 1e-6f);
  float rIn = std::max(r - feather * 0.5f, 0.0f), rOut = r + feather * 0.5f;
  // A fan from the highlight to the rim, and the rim's one-pixel feather as an annulus
  // whose inner vertices the fan shares (the annulus adds its vertices right after the centre).
  int centre = next();
  vertex(m.apply(hl.x, hl.y), toSdl(inner));
  annulus(m, c, rIn, rOut, outer, withAlpha(outer, 0), n);
  // The annulus stores inner and outer vertices alternately, so inner vertex i is at centre + 1 +
  // 2i; the modulo joins the last one to the first.
  for (int i = 0; i < n; ++i) triangle(centre, centre + 1 + 2 * i, centre + 1 + 2 * ((i + 1) % n));
}

void GeometryBatch::annulus(const Affine& m, Vec2 c, float r0, float r1, Color c0, Color c1, int segments) {
  if (r1 <= r0) return;
  // Neighbouring annuli share their edge vertices only with equal segment counts; otherwise
  // the software rasteriser leaves hairline gaps between them.
  int n = segments > 0 ? segments : segmentsFor(m, r1);
  int base = next();
  SDL_Color s0 = toSdl(c0), s1 = toSdl(c1);
  for (int i = 0; i < n; ++i) {
    float a = kTau * i / n, cs = std::cos(a), sn = std::sin(a);
    vertex(m.apply(c.x + cs * r0, c.y + sn * r0), s0);
    vertex(m.apply(c.x + cs * r1, c.y + sn * r1), s1);
  }
  for (int i = 0; i < n; ++i) {
    int j = (i + 1) % n;
    // a is this spoke and b the next, 0 the inner end and 1 the outer. For the last segment j is
    // 0, which closes the circle without repeated vertices.
    int a0 = base + 2 * i, a1 = a0 + 1, b0 = base + 2 * j, b1 = b0 + 1;
    triangle(a0, a1, b1);
    triangle(a0, b1, b0);
  }
}

void GeometryBatch::ring(const Affine& m, Vec2 c, float radius, float width, Color color) {
  float feather = 1.0f / std::max(m.pixelsPerUnit(), 1e-6f);
  float half = std::max(width * 0.5f, feather * 0.5f);
  // A line thinner than a pixel keeps one pixel and gives up alpha instead.
  Color core = color;
  // At 2 pixels per unit the feather is 0.5, so a width of 0.1 is drawn 0.5 wide at a fifth of its
  // alpha.
  if (width < feather) core.a *= width / feather;
  Color clear = withAlpha(color, 0);
  int n = segmentsFor(m, radius + half + feather);
  annulus(m, c, radius - half - feather, radius - half, clear, core, n);
  annulus(m, c, radius - half, radius + half, core, core, n);
  annulus(m, c, radius + half, radius + half + feather, core, clear, n);
}

void GeometryBatch::halo(const Affine& m, Vec2 c, float r0, float r1, Color color) {
  // Falloff roughly (1 - t)^2 from the body's edge outwards.
  const float stops[] = {0.0f, 0.2f, 0.45f, 0.7f, 1.0f};
  // One count, taken from the outermost radius, serves all four annuli so their shared edges meet.
  // Full alpha falls to 0.64, 0.30, 0.09 and 0 at the stops, linearly in between.
  int n = segmentsFor(m, r1);
  for (int i = 0; i + 1 < 5; ++i) {
    float t0 = stops[i], t1 = stops[i + 1];
    float a0 = color.a * (1 - t0) * (1 - t0), a1 = color.a * (1 - t1) * (1 - t1);
    annulus(m, c, r0 + (r1 - r0) * t0, r0 + (r1 - r0) * t1, withAlpha(color, a0), withAlpha(color, a1), n);
  }
}

// The outline must not repeat its first point, as the modulo closes it. Its edge is hard, without
// a feather.
void GeometryBatch::fan(const Affine& m, Vec2 c, const std::vector<Vec2>& ring, Color color) {
  if (ring.size() < 3) return;
  SDL_Color col = toSdl(color);
  int centre = next();
  vertex(m.apply(c.x, c.y), col);
  for (Vec2 p : ring) vertex(m.apply(p.x, p.y), col);
  int n = static_cast<int>(ring.size());
  for (int i = 0; i < n; ++i) triangle(centre, centre + 1 + i, centre + 1 + (i + 1) % n);
}

void GeometryBatch::rect(const Affine& m, float x0, float y0, float x1, float y1, Color color) {
  SDL_Color col = toSdl(color);
  int b = next();
  vertex(m.apply(x0, y0), col);
  vertex(m.apply(x1, y0), col);
  vertex(m.apply(x1, y1), col);
  vertex(m.apply(x0, y1), col);
  triangle(b, b + 1, b + 2);
  triangle(b, b + 2, b + 3);
}

void GeometryBatch::roundedRect(const Affine& m, float x0, float y0, float x1, float y1, float radius, Color color) {
  float w = std::fabs(x1 - x0), h = std::fabs(y1 - y0);
  // At most half the shorter side, so the corner arcs never overlap: a 100 by 20 box asked for
  // radius 30 gets 10 and becomes a pill.
  float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (r <= 0) return rect(m, x0, y0, x1, y1, color);
  float lx = std::min(x0, x1), hx = std::max(x0, x1), ly = std::min(y0, y1), hy = std::max(y0, y1);
  std::vector<Vec2> pts;
  int per = std::max(3, segmentsFor(m, r) / 4);
  const Vec2 corners[4] = {{hx - r, hy - r}, {lx + r, hy - r}, {lx + r, ly + r}, {hx - r, ly + r}};
  for (int k = 0; k < 4; ++k)
    for (int i = 0; i <= per; ++i) {
      // Corner k sweeps the quarter turn starting at k * 90 degrees, matching the order of the
      // corners. Both ends are included, so the straight sides are simply the steps from one arc
      // to the next.
      float a = kTau * 0.25f * (k + static_cast<float>(i) / per);
      pts.push_back({corners[k].x + std::cos(a) * r, corners[k].y + std::sin(a) * r});
    }
  fan(m, {(lx + hx) * 0.5f, (ly + hy) * 0.5f}, pts, color);
}

void GeometryBatch::quad(const Affine& m, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                         float v1, Color c) {
  SDL_Color col = toSdl(c);
  int b = next();
  vertex(m.apply(x0, y0), col, {u0, v0});
  vertex(m.apply(x1, y0), col, {u1, v0});
  vertex(m.apply(x1, y1), col, {u1, v1});
  vertex(m.apply(x0, y1), col, {u0, v1});
  triangle(b, b + 1, b + 2);
  triangle(b, b + 2, b + 3);
}

void GeometryBatch::segment(const Affine& m, Vec2 a, Vec2 b, float width, Color c0, Color c1) {
  float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  if (len <= 0) return;
  // The software rasteriser walks each triangle's bounding box: a long diagonal is cut into
  // short pieces so the boxes hug the line.
  float pieces = std::ceil(len * m.pixelsPerUnit() / 24.0f);
  if (pieces > 1 && pieces < 4096) {
    int n = static_cast<int>(pieces);
    for (int i = 0; i < n; ++i) {
      float t0 = static_cast<float>(i) / n, t1 = static_cast<float>(i + 1) / n;
      Vec2 p0{a.x + dx * t0, a.y + dy * t0}, p1{a.x + dx * t1, a.y + dy * t1};
      Color k0{c0.r + (c1.r - c0.r) * t0, c0.g + (c1.g - c0.g) * t0, c0.b + (c1.b - c0.b) * t0, c0.a + (c1.a - c0.a) * t0};
      Color k1{c0.r + (c1.r - c0.r) * t1, c0.g + (c1.g - c0.g) * t1, c0.b + (c1.b - c0.b) * t1, c0.a + (c1.a - c0.a) * t1};
      segmentPiece(m, p0, p1, width, k0, k1);
    }
    return;
  }
  segmentPiece(m, a, b, width, c0, c1);
}

void GeometryBatch::segmentPiece(const Affine& m, Vec2 a, Vec2 b, float width, Color c0, Color c1) {
  float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  if (len <= 0) return;
  float nx = -dy / len, ny = dx / len;
  float feather = 1.0f / std::max(m.pixelsPerUnit(), 1e-6f);
  float half = std::max(width * 0.5f, feather * 0.5f);
  // Four offsets across the line give three strips: fade in, solid core, fade out. Only the sides
  // are feathered; the ends are cut square, so consecutive pieces join without a faded seam.
  float offs[4] = {-half - feather, -half, half, half + feather};
  float alpha[4] = {0, 1, 1, 0};
  int base = next();
  for (int k = 0; k < 4; ++k) {
    Color ca = withAlpha(c0, c0.a * alpha[k]), cb = withAlpha(c1, c1.a * alpha[k]);
    vertex(m.apply(a.x + nx * offs[k], a.y + ny * offs[k]), toSdl(ca));
    vertex(m.apply(b.x + nx * offs[k], b.y + ny * offs[k]), toSdl(cb));
  }
  for (int k = 0; k < 3; ++k) {
    int p = base + 2 * k;
    triangle(p, p + 1, p + 3);
    triangle(p, p + 3, p + 2);
  }
}

}  // namespace of::sdl
