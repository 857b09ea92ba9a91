#include "platform/sdl/scene_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/render/animator.h"
#include "platform/core/render/camera.h"
#include "platform/core/render/line_renderer.h"
#include "platform/core/render/sprite_renderer.h"
#include "platform/core/ui/button.h"
#include "platform/core/ui/graphics.h"
#include "platform/core/ui/rect_transform.h"
#include "platform/core/world.h"
#include "platform/sdl/argb_in_place.h"
#include "platform/sdl/blend_copy.h"
#include "platform/sdl/cpu_painter.h"
#include "platform/sdl/image_library.h"
#include "platform/sdl/procedural_textures.h"

namespace of::sdl {
namespace {

constexpr float kDeg = 3.14159265358979f / 180.0f;
constexpr float kTau = 6.28318530718f;

Color mulColor(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
Color alphaTimes(Color c, float k) { return {c.r, c.g, c.b, c.a * k}; }

const AnimPose* poseOf(const SceneObject& o) {
  auto* a = o.getComponent<Animator>();
  return a && a->controllerLoaded ? &a->pose : nullptr;
}

std::vector<Vec2> starPoints(Vec2 c, float outer, float inner, int points, float turn) {
  std::vector<Vec2> pts;
  points = std::max(points, 3);
  for (int i = 0; i < points * 2; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    float a = turn + kTau * i / (points * 2);
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return pts;
}

std::vector<Vec2> polygonPoints(Vec2 c, float r, int sides, float turn) {
  std::vector<Vec2> pts;
  sides = std::max(sides, 3);
  for (int i = 0; i < sides; ++i) {
    float a = turn + kTau * i / sides;
    pts.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
  }
  return pts;
}

// The local frame scaled so a unit circle becomes the w x h ellipse.
Affine stretched(const Affine& m, float sx, float sy) { return {m.a * sx, m.b * sy, m.c * sx, m.d * sy, m.tx, m.ty}; }

}  // namespace

// World units to output pixels through the main camera and the letterbox.
struct SceneRenderer::WorldView {
  Letterbox lb;
  Vec2 camera{};          // world point at the view's centre
  Vec2 centre{540, 960};  // that point on the virtual screen
  float ppu = 120;        // virtual pixels per world unit

  // The affine map of an object's local frame (world units, y up) with rotation z and a squash on x.
  Affine frame(Vec3 pos, float sx, float sy, float zDeg, float squash) const {
    float k = ppu * lb.scale, cs = std::cos(zDeg * kDeg), sn = std::sin(zDeg * kDeg);
    Affine m;
    m.a = k * cs * sx * squash;
    m.b = -k * sn * sy;
    m.c = -k * sn * sx * squash;
    m.d = -k * cs * sy;
    m.tx = lb.x + lb.scale * (centre.x + (pos.x - camera.x) * ppu);
    m.ty = lb.y + lb.scale * (centre.y - (pos.y - camera.y) * ppu);
    return m;
  }
};

SceneRenderer::SceneRenderer(SDL_Renderer* r)
    : renderer_(r), list_(r), batch_(list_), text_(r), cache_(r), roundsInSteps_(r, cache_, list_) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  software_ = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
  cache_.noteDestroyedIn(&list_);
  text_.noteDestroyedIn(&list_);
}

SceneRenderer::~SceneRenderer() {
  for (auto& [size, white] : whiteGalaxies_) SDL_FreeSurface(white);
  for (auto& [size, white] : standIns_) SDL_FreeSurface(white);
  for (auto& [k, g] : squashed_) {
    SDL_FreeSurface(g.master);
    SDL_DestroyTexture(g.scratch);
  }
  SDL_DestroyTexture(starfield_);
  SDL_DestroyTexture(galaxy_);
  for (auto& [k, p] : pictures_) {
    SDL_DestroyTexture(p.texture);
    SDL_FreeSurface(p.surface);
  }
}

static SDL_Texture* textureFrom(SDL_Renderer* r, SDL_Surface* s) {
  SDL_Texture* t = textureInDrawingFormat(r, s);
  SDL_FreeSurface(s);
  return t;
}

SDL_Texture* SceneRenderer::starfield() {
  if (!starfield_) starfield_ = textureFrom(renderer_, makeStarfield(512, 512, 7));
  return starfield_;
}

SDL_Texture* SceneRenderer::galaxy() {
  if (!galaxy_) galaxy_ = textureFrom(renderer_, makeGalaxy(256, 11));
  return galaxy_;
}

const SceneRenderer::Picture& SceneRenderer::picture(World& world, const std::string& file) {
  auto it = pictures_.find(file);
  if (it != pictures_.end()) return it->second;
  Picture pic;
  if (file.empty() || file.find("..") != std::string::npos || file[0] == '/') {
    world.log().error("scenes/" + file + ": pictures are files inside the scenes folder");
  } else {
    std::string path = (world.buildList().root / file).string();
    std::string noImage;
    const ImageLibrary* image = imageLibrary(noImage);
    if (SDL_Surface* loaded = image ? image->load(path.c_str()) : nullptr) {
      pic.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_FreeSurface(loaded);
    }
    if (pic.surface) {
      pic.texture = textureInDrawingFormat(renderer_, pic.surface);
    } else {
      world.log().error("scenes/" + file + ": cannot read the picture (" + (image ? IMG_GetError() : noImage) + ")");
    }
  }
  return pictures_[file] = pic;
}

void SceneRenderer::fillCanvas() {
  if (!fillPending_) return;
  fillPending_ = false;
  // Opaque fills go without blending: the software renderer's blended fill costs ten times more.
  SDL_Color bg = toSdl(underlay_);
  bg.a = 255;
  DrawCall& fill = list_.add(DrawCall::Kind::Fill);
  fill.dst = canvas_;
  fill.color = bg;
  fill.blend = SDL_BLENDMODE_NONE;
}

DrawCall* SceneRenderer::blit(SDL_Texture* t, const SDL_Rect* src, const SDL_Rect& dst, Color tint) {
  if (!t) return nullptr;
  batch_.flush();
  DrawCall& c = list_.add(DrawCall::Kind::Copy);
  c.texture = t;
  c.color = toSdl(tint);
  SDL_GetTextureBlendMode(t, &c.blend);
  if (src) {
    c.src = *src;
  } else {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    c.src = {0, 0, w, h};
  }
  c.dst = dst;
  return &c;
}

void SceneRenderer::blitParts(const PaintCache::Entry& e, int x, int y, Color tint) {
  if (toSdl(tint).a == 0) return;  // faded out: nothing to copy
  for (const SDL_Rect& part : e.parts) blit(e.texture, &part, {x + part.x, y + part.y, part.w, part.h}, tint);
}

namespace {

// Where a label's ink lands when its box is drawn at `box`: the same pixels the whole box's copy
// would give them (at its own size, exactly; scaled, the ink's edges scaled with the box).
SDL_Rect inkOf(const TextCache::Label& label, const SDL_Rect& box) {
  const SDL_Rect& ink = label.ink;
  if (box.w == label.w && box.h == label.h) return {box.x + ink.x, box.y + ink.y, ink.w, ink.h};
  auto along = [](int at, int full, int drawn) {
    return static_cast<int>(std::lround(static_cast<double>(at) * drawn / std::max(full, 1)));
  };
  int x0 = along(ink.x, label.w, box.w), x1 = along(ink.x + ink.w, label.w, box.w);
  int y0 = along(ink.y, label.h, box.h), y1 = along(ink.y + ink.h, label.h, box.h);
  return {box.x + x0, box.y + y0, std::max(x1 - x0, 1), std::max(y1 - y0, 1)};
}

// Upright: no turn and no mirror, equal pixels per unit on both axes (up to the y flip).
bool upright(const Affine& m, float yFlip) {
  return std::fabs(m.b) < 1e-4f * std::fabs(m.a) && std::fabs(m.c) < 1e-4f * std::fabs(m.d) && m.a > 0 &&
         m.d * yFlip > 0;
}

std::string colorKey(Color c) {
  SDL_Color s = toSdl(c);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", s.r, s.g, s.b, s.a);
  return buf;
}

// Multiplies an RGBA32 surface by a colour.
void tintPixels(SDL_Surface* s, Color c) {
  SDL_Color k = toSdl(c);
  if (k.r == 255 && k.g == 255 && k.b == 255 && k.a == 255) return;
  for (int y = 0; y < s->h; ++y) {
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x, p += 4) {
      if (!(p[0] | p[1] | p[2] | p[3])) continue;  // clear stays clear (most of a starfield)
      p[0] = static_cast<Uint8>(p[0] * k.r / 255);
      p[1] = static_cast<Uint8>(p[1] * k.g / 255);
      p[2] = static_cast<Uint8>(p[2] * k.b / 255);
      p[3] = static_cast<Uint8>(p[3] * k.a / 255);
    }
  }
}

// Composites an RGBA32 surface over an opaque colour: the result is opaque.
void composeOver(SDL_Surface* s, Color under) {
  SDL_Color u = toSdl(under);
  for (int y = 0; y < s->h; ++y) {
    Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x, p += 4) {
      int a = p[3];
      if (a == 0) {  // only the colour under it shows
        p[0] = u.r;
        p[1] = u.g;
        p[2] = u.b;
        p[3] = 255;
        continue;
      }
      p[0] = static_cast<Uint8>((p[0] * a + u.r * (255 - a)) / 255);
      p[1] = static_cast<Uint8>((p[1] * a + u.g * (255 - a)) / 255);
      p[2] = static_cast<Uint8>((p[2] * a + u.b * (255 - a)) / 255);
      p[3] = 255;
    }
  }
}

}  // namespace

void SceneRenderer::fillRect(const SDL_Rect& r, Color color) { fillArea(r, toSdl(color)); }

void SceneRenderer::fillArea(const SDL_Rect& r, SDL_Color c) {
  batch_.flush();
  if (c.a == 0 || r.w <= 0 || r.h <= 0) return;
  DrawCall& fill = list_.add(DrawCall::Kind::Fill);
  fill.dst = r;
  fill.color = c;
  // Opaque fills go without blending: the software renderer's blended fill costs ten times more.
  fill.blend = c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

bool SceneRenderer::roundFromCache(const Affine& m, float radius, float glow, int kind, Color color, Color glowColor,
                                   Color tint) {
  float ax = std::hypot(m.a, m.c), ay = std::hypot(m.b, m.d);
  if (std::fabs(ax - ay) > 1e-3f * ax || ax <= 0) return false;  // squashed or stretched: triangles
  // Quarter-pixel sizes keep a growing body smooth without a texture per frame.
  float rpx = quantiseRadius(radius * ax), gpx = std::round(glow * rpx * 4) / 4;
  if (rpx > 2048 || gpx > 2048) return false;
  // Colours and alpha are painted in: a tinted or faded copy takes the software renderer's slow path.
  Color glowFaded = glowColor;
  glowFaded.a *= color.a;
  std::string key = "round" + std::to_string(kind) + "/" + std::to_string(rpx) + "/" + std::to_string(gpx) + "/" +
                    colorKey(color) + "/" + colorKey(glowFaded);
  RoundLook look{static_cast<RoundKind>(kind), rpx, gpx, color, glowFaded};
  std::string family = "round" + std::to_string(kind) + "/" + std::to_string(glow) + "/" + colorKey(color) + "/" +
                       colorKey(glowFaded);
  return roundPicture(family, key, look, m.apply(0, 0), tint);
}

bool SceneRenderer::roundPicture(const std::string& family, const std::string& key, const RoundLook& look,
                                 Vec2 centre, Color tint) {
  int cx = static_cast<int>(std::lround(centre.x)), cy = static_cast<int>(std::lround(centre.y));
  RoundsInSteps::StandIn standIn;
  if (galaxiesInSteps_ && roundsInSteps_.standIn(family, key, look, standIn)) {
    if (toSdl(tint).a == 0) return true;  // faded out: nothing to copy
    const int k = standIn.size, x = cx - k / 2, y = cy - k / 2;
    if (standIn.stretched) {
      blit(standIn.texture, &standIn.parts->front(), {x, y, k, k}, tint);
      return true;
    }
    for (const SDL_Rect& part : *standIn.parts)
      if (DrawCall* copy = blit(standIn.texture, &part, {x + part.x, y + part.y, part.w, part.h}, tint))
        copy->changing = standIn.rewritten;
    return true;
  }
  const PaintCache::Entry& e = cache_.get(key, [&] { return paintRound(look); });
  if (!e.texture) return false;
  blitParts(e, cx - e.w / 2, cy - e.h / 2, tint);
  return true;
}

bool SceneRenderer::ringFromCache(const Affine& m, float radius, float width, Color color, Color tint) {
  float ax = std::hypot(m.a, m.c), ay = std::hypot(m.b, m.d);
  if (std::fabs(ax - ay) > 1e-3f * ax || ax <= 0 || radius <= 0) return false;
  // The width keeps its share of the stepped radius, so a growing ring steps once, not twice.
  float rpx = quantiseRadius(radius * ax), wpx = std::round(width / radius * rpx * 4) / 4;
  if (rpx > 2048) return false;
  std::string key = "ring/" + std::to_string(rpx) + "/" + std::to_string(wpx) + "/" + colorKey(color);
  std::string family = "ring/" + std::to_string(width / radius) + "/" + colorKey(color);
  return roundPicture(family, key, {RoundKind::Ring, rpx, wpx, color, color}, m.apply(0, 0), tint);
}

bool SceneRenderer::roundedRectFromCache(const Affine& m, float x0, float y0, float x1, float y1, float radius,
                                         Color color, Color tint) {
  if (!upright(m, 1)) return false;
  Vec2 a = m.apply(x0, y0), b = m.apply(x1, y1);
  int ix = static_cast<int>(std::lround(a.x)), iy = static_cast<int>(std::lround(a.y));
  int w = static_cast<int>(std::lround(b.x)) - ix, h = static_cast<int>(std::lround(b.y)) - iy;
  if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return w <= 0 || h <= 0;
  float r = std::round(radius * m.a);
  // Only the four corner squares are shaded; the rest is one colour. When the corners do not
  // meet, they come from a rectangle of twice the corner's side (the same pixels: each corner
  // is shaded by its own edges only) and the rest is filled, so a panel growing into view
  // paints no picture per frame and a big one holds no texture of its size.
  int corner = r < 0.5f ? 0 : static_cast<int>(std::ceil(r)) + 1;
  bool sliced = corner > 0 && 2 * corner <= w && 2 * corner <= h;
  int pw = sliced ? 2 * corner : w, ph = sliced ? 2 * corner : h;
  std::string key = "rrect/" + std::to_string(pw) + "/" + std::to_string(ph) + "/" + std::to_string(r) + "/" + colorKey(color);
  const PaintCache::Entry& e = cache_.get(key, [&] { return paintRoundedRect(pw, ph, r, color); });
  if (!e.texture) return false;
  if (!sliced) {
    blitParts(e, ix, iy, tint);
    return true;
  }
  SDL_Color solid = toSdl(mulColor(color, tint));
  if (solid.a == 0) return true;
  const int k = corner;
  SDL_Rect corners[4] = {{0, 0, k, k}, {k, 0, k, k}, {0, k, k, k}, {k, k, k, k}};
  for (const SDL_Rect& q : corners)
    blit(e.texture, &q, {q.x == 0 ? ix : ix + w - k, q.y == 0 ? iy : iy + h - k, k, k}, tint);
  fillArea({ix + k, iy, w - 2 * k, k}, solid);
  fillArea({ix, iy + k, w, h - 2 * k}, solid);
  fillArea({ix + k, iy + h - k, w - 2 * k, k}, solid);
  return true;
}

void SceneRenderer::textured(World& world, const Affine& m, float x0, float y0, float x1, float y1, Source source,
                             const std::string& file, Vec2 offset, Vec2 tiling, Color c, bool yUp) {
  // The whole picture as one texture is only for the general (turned or tiled) path; a copy
  // painted at its size on screen does without it, so it is not painted until asked for.
  auto base = [&] {
    return source == Source::Starfield ? starfield() : source == Source::Galaxy ? galaxy() : picture(world, file).texture;
  };
  if (source == Source::Picture && !base()) return;
  if (source == Source::Galaxy && galaxyStretched(m, x0, y0, x1, y1, offset, tiling, c, yUp)) return;
  if (!upright(m, yUp ? -1.0f : 1.0f) || tiling.x <= 0 || tiling.y <= 0)
    return tiled(m, x0, y0, x1, y1, base(), offset, tiling, c, yUp);
  // On screen: left/top corner and size in whole pixels.
  Vec2 p0 = m.apply(x0, yUp ? y1 : y0), p1 = m.apply(x1, yUp ? y0 : y1);
  SDL_Rect rect{static_cast<int>(std::lround(p0.x)), static_cast<int>(std::lround(p0.y)), 0, 0};
  rect.w = static_cast<int>(std::lround(p1.x)) - rect.x;
  rect.h = static_cast<int>(std::lround(p1.y)) - rect.y;
  int tw = static_cast<int>(std::lround(rect.w / tiling.x)), th = static_cast<int>(std::lround(rect.h / tiling.y));
  if (rect.w <= 0 || rect.h <= 0) return;
  if (tw < 2 || th < 2 || tw > 4096 || th > 4096) return tiled(m, x0, y0, x1, y1, base(), offset, tiling, c, yUp);
  SDL_Rect covered;
  bool opaque = untouched_ && SDL_IntersectRect(&rect, &canvas_, &covered) && SDL_RectEquals(&covered, &canvas_);
  std::string key = "tile" + std::to_string(static_cast<int>(source)) + file + "/" + std::to_string(tw) + "x" +
                    std::to_string(th) + "/" + colorKey(c) + (opaque ? "/over" + colorKey(underlay_) : "");
  const PaintCache::Entry& e = cache_.get(key, [&]() -> SDL_Surface* {
    SDL_Surface* out = nullptr;
    if (source == Source::Starfield) {
      out = makeStarfield(tw, th, 7);
    } else {
      SDL_Surface* from = source == Source::Galaxy ? makeGalaxy(std::max(tw, th), 11) : picture(world, file).surface;
      if (!from) return nullptr;
      out = SDL_CreateRGBSurfaceWithFormat(0, tw, th, 32, SDL_PIXELFORMAT_RGBA32);
      if (out && SDL_SoftStretchLinear(from, nullptr, out, nullptr) != 0) {
        SDL_FreeSurface(out);
        out = nullptr;
      }
      if (source == Source::Galaxy) SDL_FreeSurface(from);
    }
    if (out) tintPixels(out, c);  // painted in: a tinted copy is the software renderer's slow path
    if (out && opaque) composeOver(out, underlay_);
    return out;
  });
  if (e.texture) SDL_SetTextureBlendMode(e.texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (opaque && e.texture) fillPending_ = false;  // it covers the canvas, colour included
  fillCanvas();
  if (!e.texture) return tiled(m, x0, y0, x1, y1, base(), offset, tiling, c, yUp);
  // The texture point at `offset` sits at the rectangle's top left; whole tiles repeat from there.
  float fx = offset.x - std::floor(offset.x), fy = offset.y - std::floor(offset.y);
  int startX = rect.x - static_cast<int>(std::lround(fx * tw)), startY = rect.y - static_cast<int>(std::lround(fy * th));
  for (int ty = startY; ty < rect.y + rect.h; ty += th)
    for (int tx = startX; tx < rect.x + rect.w; tx += tw) {
      SDL_Rect tile{tx, ty, tw, th}, part;
      if (!SDL_IntersectRect(&tile, &rect, &part)) continue;
      SDL_Rect src{part.x - tx, part.y - ty, part.w, part.h};
      blit(e.texture, &src, part, {1, 1, 1, 1});
    }
}

SceneRenderer::GalaxyNow SceneRenderer::galaxyNow(int wanted) {
  // A 128 galaxy is about a tenth of the work of a 512 one (its splats are a quarter as many, its
  // pixels a sixteenth), little enough for the first frame.
  constexpr int kPaintedWhole = 128;
  if (!galaxiesInSteps_ || wanted <= kPaintedWhole || whiteGalaxies_.count(wanted)) return {wanted, 0};
  if (!software_ && cache_.has(whiteGalaxyKey(wanted, 0))) return {wanted, 0};  // its picture went to the texture
  auto [at, fresh] = paintingGalaxies_.try_emplace(wanted);
  GalaxyInSteps& g = at->second;
  if (fresh) {
    g.frame = frames_;  // its splats are laid out next frame, its bands painted one a frame after
  } else if (g.frame != frames_) {
    g.frame = frames_;
    if (!g.painter) {
      g.painter = std::make_unique<GalaxyPainter>(wanted, 11);
    } else if (g.painter->paint(1)) {
      whiteGalaxies_[wanted] = g.painter->take();
      paintingGalaxies_.erase(at);
      if (auto done = standIns_.find(wanted); done != standIns_.end()) {
        SDL_FreeSurface(done->second);
        standIns_.erase(done);
      }
      return {wanted, 0};
    }
  }
  return {std::max(kPaintedWhole, wanted / 4), wanted};
}

SDL_Surface* SceneRenderer::whiteGalaxy(const GalaxyNow& g) {
  SDL_Surface*& white = g.standsInFor ? standIns_[g.standsInFor] : whiteGalaxies_[g.size];
  if (!white)
    white = makeGalaxy(g.size, 11, g.standsInFor ? static_cast<float>(g.size) / static_cast<float>(g.standsInFor) : 1.0f);
  return white ? SDL_DuplicateSurface(white) : nullptr;
}

std::string SceneRenderer::whiteGalaxyKey(int size, int standsInFor) {
  return "galaxy/" + std::to_string(size) + (standsInFor ? "/for" + std::to_string(standsInFor) : std::string()) +
         "/white";
}

SDL_Surface* SceneRenderer::takeWhiteGalaxy(const GalaxyNow& g) {
  std::map<int, SDL_Surface*>& held = g.standsInFor ? standIns_ : whiteGalaxies_;
  auto it = held.find(g.standsInFor ? g.standsInFor : g.size);
  if (it == held.end() || !it->second)
    return makeGalaxy(g.size, 11, g.standsInFor ? static_cast<float>(g.size) / static_cast<float>(g.standsInFor) : 1.0f);
  SDL_Surface* white = it->second;
  held.erase(it);
  return white;
}

void SceneRenderer::copyWhiteGalaxy(const GalaxyNow& g, const SDL_Rect& rect, bool mirrored, Color tint) {
  const std::string key = whiteGalaxyKey(g.size, g.standsInFor);
  if (!cache_.has(key)) {
    // The painted picture becomes its texture in the window's order where it lies, without a
    // converted copy beside it.
    SDL_Surface* white = takeWhiteGalaxy(g);
    if (SDL_Surface* argb = argbViewInPlace(white)) {
      cache_.adopt(key, readableTexture(renderer_, argb), argb);
      SDL_FreeSurface(argb);
    } else if (white) {
      cache_.adopt(key, textureInDrawingFormat(renderer_, white), white);
    }
    SDL_FreeSurface(white);
  }
  const PaintCache::Entry& e = cache_.get(key, [&] { return takeWhiteGalaxy(g); });
  if (!e.texture) return;
  if (!mirrored) {
    blit(e.texture, nullptr, rect, tint);
    return;
  }
  batch_.setTexture(e.texture);
  batch_.quad(Affine{}, static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.x + rect.w),
              static_cast<float>(rect.y + rect.h), 1, 0, 0, 1, tint);
  batch_.setTexture(nullptr);
}

bool SceneRenderer::galaxyStretched(const Affine& m, float x0, float y0, float x1, float y1, Vec2 offset, Vec2 tiling,
                                    Color c, bool yUp) {
  if (tiling.x != 1 || tiling.y != 1 || offset.x != 0 || offset.y != 0) return false;
  if (std::fabs(m.b) > 1e-4f * std::fabs(m.d) || std::fabs(m.c) > 1e-4f * std::fabs(m.d)) return false;
  if (m.d * (yUp ? -1.0f : 1.0f) <= 0) return false;  // upside down: the general path
  Vec2 p0 = m.apply(x0, yUp ? y1 : y0), p1 = m.apply(x1, yUp ? y0 : y1);
  bool mirrored = p1.x < p0.x;
  if (mirrored) std::swap(p0.x, p1.x);
  SDL_Rect rect{static_cast<int>(std::lround(p0.x)), static_cast<int>(std::lround(p0.y)), 0, 0};
  rect.w = static_cast<int>(std::lround(p1.x)) - rect.x;
  rect.h = static_cast<int>(std::lround(p1.y)) - rect.y;
  fillCanvas();
  SDL_Rect seen;
  if (rect.w <= 0 || rect.h <= 0 || !SDL_IntersectRect(&rect, &canvas_, &seen)) return true;  // nothing to paint yet
  // Painted once in the sprite's colour at a size its height calls for (turning about y only
  // narrows it); a fade is the copy's alpha.
  GalaxyNow picture =
      galaxyNow(galaxyPaintSize(static_cast<float>(std::max(rect.h, static_cast<int>(std::fabs(m.d) * std::fabs(x1 - x0))))));
  const int size = picture.size;
  Color opaque{quantiseTint(c.r), quantiseTint(c.g), quantiseTint(c.b), 1};
  if (!software_) {
    copyWhiteGalaxy(picture, rect, mirrored, {opaque.r, opaque.g, opaque.b, c.a});
    return true;
  }
  const std::string name = "galaxy/" + std::to_string(size) +
                           (picture.standsInFor ? "/for" + std::to_string(picture.standsInFor) : std::string()) + "/";
  if (software_) {
    std::string key = name + colorKey(opaque);
    SquashedGalaxy& g = squashed_[key];
    if (!g.master) {
      if (SDL_Surface* painted = whiteGalaxy(picture)) {
        tintPixels(painted, opaque);
        g.master = SDL_ConvertSurfaceFormat(painted, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(painted);
      }
      if (g.master)
        g.scratch = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, size, size);
      if (g.scratch) SDL_SetTextureBlendMode(g.scratch, SDL_BLENDMODE_BLEND);
    }
    // The scratch is rewritten when drawn: a second copy of the same galaxy in one frame takes
    // the stretched path below.
    if (g.scratch && rect.w <= size && rect.h <= size && g.frame != frame_) {
      SDL_Rect area{0, 0, rect.w, rect.h};
      void* pixels = nullptr;
      int pitch = 0;
      if (SDL_LockTexture(g.scratch, &area, &pixels, &pitch) == 0) {
        const Uint8* from = static_cast<const Uint8*>(g.master->pixels);
        columns_.resize(static_cast<size_t>(rect.w));
        for (int x = 0; x < rect.w; ++x) {
          int sx = std::min(size - 1, (x * size + size / 2) / rect.w);
          columns_[static_cast<size_t>(x)] = mirrored ? size - 1 - sx : sx;
        }
        for (int y = 0; y < rect.h; ++y) {
          const auto* src = reinterpret_cast<const Uint32*>(from + std::min(size - 1, y * size / rect.h) * g.master->pitch);
          auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
          for (int x = 0; x < rect.w; ++x) dst[x] = src[columns_[static_cast<size_t>(x)]];
        }
        SDL_UnlockTexture(g.scratch);
        g.frame = frame_;
        if (DrawCall* copy = blit(g.scratch, &area, rect, {1, 1, 1, c.a})) copy->changing = true;
        return true;
      }
    }
  }
  std::string key = name + colorKey(opaque) + (mirrored ? "/mirrored" : "");
  const PaintCache::Entry& e = cache_.get(key, [&]() -> SDL_Surface* {
    SDL_Surface* out = whiteGalaxy(picture);
    if (!out) return nullptr;
    tintPixels(out, opaque);
    if (mirrored)
      for (int y = 0; y < out->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
        std::reverse(row, row + out->w);
      }
    return out;
  });
  if (!e.texture) return false;
  blit(e.texture, nullptr, rect, {1, 1, 1, c.a});
  return true;
}

void SceneRenderer::tiled(const Affine& m, float x0, float y0, float x1, float y1, SDL_Texture* t, Vec2 offset,
                          Vec2 tiling, Color c, bool yUp) {
  fillCanvas();
  if (!t) return;
  batch_.setTexture(t);
  // Texture space spans [offset, offset + tiling]; each whole texture cell is one quad, so the
  // texture wraps without the renderer needing a repeat mode.
  auto cuts = [](float start, float span) {
    std::vector<float> out{start};
    for (float k = std::floor(start) + 1; k < start + span; k += 1) out.push_back(k);
    out.push_back(start + span);
    return out;
  };
  float tx = std::max(std::fabs(tiling.x), 1e-3f), ty = std::max(std::fabs(tiling.y), 1e-3f);
  auto us = cuts(offset.x, tx), vs = cuts(offset.y, ty);
  if (us.size() > 66 || vs.size() > 66) return;  // absurd tiling: nothing sensible to draw
  for (size_t i = 0; i + 1 < us.size(); ++i)
    for (size_t j = 0; j + 1 < vs.size(); ++j) {
      float cellU = std::floor(us[i]), cellV = std::floor(vs[j]);
      if (us[i + 1] <= cellU) cellU -= 1;
      if (vs[j + 1] <= cellV) cellV -= 1;
      float u0 = us[i] - cellU, u1 = us[i + 1] - cellU, v0 = vs[j] - cellV, v1 = vs[j + 1] - cellV;
      float lx0 = x0 + (x1 - x0) * (us[i] - offset.x) / tx, lx1 = x0 + (x1 - x0) * (us[i + 1] - offset.x) / tx;
      // Texture v runs down the picture; in a y-up frame the top edge is y1.
      float fy0 = (vs[j] - offset.y) / ty, fy1 = (vs[j + 1] - offset.y) / ty;
      float ly0 = yUp ? y1 - (y1 - y0) * fy0 : y0 + (y1 - y0) * fy0;
      float ly1 = yUp ? y1 - (y1 - y0) * fy1 : y0 + (y1 - y0) * fy1;
      batch_.quad(m, lx0, ly0, lx1, ly1, u0, v0, u1, v1, c);
    }
}

void SceneRenderer::drawSprite(World& world, const WorldView& v, SceneObject& o, const SpriteRenderer& s) {
  bool background = s.shape == SpriteShape::Starfield || s.shape == SpriteShape::Galaxy || s.shape == SpriteShape::Image;
  if (!background) fillCanvas();
  const AnimPose* pose = poseOf(o);
  Vec3 pos = o.position();
  Vec3 sc = o.lossyScale();
  Quat q = o.rotation();
  float z = q.angleZ(), squash = std::cos(q.toEuler().y * kDeg);
  Color color = s.color;
  // Painted round bodies keep the sprite's own colour; an animated tint or fade is the copy's
  // colour, so a pulse or a fade-in never paints a picture a frame.
  Color tint{1, 1, 1, 1};
  if (pose) {
    pos = pos + pose->offset;
    sc = mul(sc, pose->scale);
    z += pose->rotation;
    color = mulColor(color, pose->tint);
    tint = pose->tint;
  }
  Affine m = v.frame(pos, sc.x, sc.y, z, squash);
  float w = s.size.x, h = s.size.y;
  Affine round = stretched(m, 1, w != 0 ? h / w : 1);  // circles drawn in x units become w x h ellipses
  float r = w * 0.5f;
  Color glowColor = alphaTimes(s.glowColor, color.a);
  auto haloIfAny = [&](float minGlow) {
    float g = std::max(s.glow, minGlow);
    if (g > 0 && !roundFromCache(round, r, g, static_cast<int>(RoundKind::Halo), {1, 1, 1, s.color.a}, s.glowColor, tint))
      batch_.halo(round, {}, r * 0.92f, r * (1 + g), glowColor);
  };
  auto cachedRound = [&](RoundKind kind, float g) {
    return roundFromCache(round, r, g, static_cast<int>(kind), s.color, s.glowColor, tint);
  };
  batch_.setTexture(nullptr);
  switch (s.shape) {
    case SpriteShape::Disc:
      if (cachedRound(RoundKind::Disc, s.glow)) break;
      haloIfAny(0);
      batch_.disc(round, {}, r, color);
      break;
    case SpriteShape::Ring: {
      float width = s.thickness;
      if (s.glow > 0 && !ringFromCache(round, r, width * (1 + s.glow * 6), alphaTimes(s.glowColor, 0.5f * s.color.a), tint))
        batch_.ring(round, {}, r, width * (1 + s.glow * 6), alphaTimes(glowColor, 0.5f));
      batch_.setTexture(nullptr);
      if (!ringFromCache(round, r, width, s.color, tint)) batch_.ring(round, {}, r, width, color);
      break;
    }
    case SpriteShape::Planet: {
      if (cachedRound(RoundKind::Planet, std::max(s.glow, 0.25f))) break;
      haloIfAny(0.25f);
      Color light = mix(color, {1, 1, 1, color.a}, 0.45f), dark = scaled(color, 0.42f);
      batch_.shadedDisc(round, {}, r, {-r * 0.35f, r * 0.35f}, light, dark);
      // A thin bright limb on the lit side reads as atmosphere.
      batch_.annulus(round, {}, r * 0.86f, r, alphaTimes(color, 0), alphaTimes(light, 0.35f * color.a));
      break;
    }
    case SpriteShape::Sun: {
      float g = std::max(s.glow, 0.9f);
      if (cachedRound(RoundKind::Sun, g)) break;
      batch_.halo(round, {}, r * 0.9f, r * (1 + g * 1.8f), alphaTimes(glowColor, 0.5f));
      batch_.halo(round, {}, r * 0.95f, r * (1 + g * 0.6f), glowColor);
      Color core = mix(color, {1, 1, 0.92f, color.a}, 0.75f);
      batch_.shadedDisc(round, {}, r, {}, core, color);
      break;
    }
    case SpriteShape::Rect:
      haloIfAny(0);
      batch_.setTexture(nullptr);
      batch_.rect(m, -w / 2, -h / 2, w / 2, h / 2, color);
      break;
    case SpriteShape::RoundedRect:
      batch_.roundedRect(m, -w / 2, -h / 2, w / 2, h / 2, s.cornerRadius, color);
      break;
    case SpriteShape::Star:
      haloIfAny(0);
      batch_.setTexture(nullptr);
      batch_.fan(round, {}, starPoints({}, r, r * 0.45f, s.points, kTau / 4), color);
      break;
    case SpriteShape::Polygon:
      haloIfAny(0);
      batch_.setTexture(nullptr);
      batch_.fan(round, {}, polygonPoints({}, r, s.points, kTau / 4), color);
      break;
    case SpriteShape::Spiky: {
      haloIfAny(0);
      batch_.setTexture(nullptr);
      int spikes = std::max(s.points, 5);
      batch_.fan(round, {}, starPoints({}, r, r * 0.62f, spikes, 0), color);
      if (!roundFromCache(round, r * 0.64f, 0, static_cast<int>(RoundKind::Planet), scaled(s.color, 0.8f), s.color, tint))
        batch_.shadedDisc(round, {}, r * 0.64f, {-r * 0.2f, r * 0.2f}, mix(color, {1, 1, 1, color.a}, 0.3f),
                          scaled(color, 0.35f));
      break;
    }
    case SpriteShape::Image:
      textured(world, m, -w / 2, -h / 2, w / 2, h / 2, Source::Picture, s.image, s.textureOffset, s.textureTiling, color, true);
      break;
    case SpriteShape::Starfield:
      textured(world, m, -w / 2, -h / 2, w / 2, h / 2, Source::Starfield, "", s.textureOffset, s.textureTiling, color, true);
      break;
    case SpriteShape::Galaxy:
      textured(world, m, -w / 2, -h / 2, w / 2, h / 2, Source::Galaxy, "", s.textureOffset, s.textureTiling, color, true);
      break;
  }
  ++stats_.sprites;
}

void SceneRenderer::drawLine(const WorldView& v, const LineRenderer& l) {
  if (l.positions.size() < 2) return;
  fillCanvas();
  batch_.setTexture(nullptr);
  Affine m = v.frame({}, 1, 1, 0, 1);
  size_t n = l.positions.size();
  for (size_t i = 0; i + 1 < n; ++i) {
    float t0 = static_cast<float>(i) / (n - 1), t1 = static_cast<float>(i + 1) / (n - 1);
    Vec3 a = l.positions[i], b = l.positions[i + 1];
    batch_.segment(m, {a.x, a.y}, {b.x, b.y}, l.width, mix(l.color, l.endColor, t0), mix(l.color, l.endColor, t1));
  }
  ++stats_.lines;
}

SceneRenderer::LabelLayout SceneRenderer::labelLayout(SceneObject& o, const Text& txt, float w, float s) {
  LabelLayout lay;
  lay.align = txt.align == TextAlign::Left ? 0 : txt.align == TextAlign::Right ? 2 : 1;
  lay.px = static_cast<int>(std::lround(txt.fontSize * s * std::fabs(o.lossyScale().y)));
  lay.wrap = static_cast<int>(w * s);
  return lay;
}

void SceneRenderer::renderHiddenLabelsAhead(World& world, const Letterbox& lb, bool spare) {
  // A panel that comes into view shows all its labels at once (a win panel, eight of them);
  // rendering them all in that frame is what makes it late. So a hidden label whose text has
  // stood still for half a second is rendered ahead, one in a frame that had time to spare, and
  // kept while it stays hidden. Its colour is the label's own (an animation's tint, if it has
  // one when shown, makes it a miss, never a wrong picture).
  for (SceneObject* o : world.sceneOrder()) {
    if (o->activeInHierarchy()) continue;
    auto* txt = o->getComponent<Text>();
    auto* rt = o->getComponent<RectTransform>();
    if (!txt || !rt || txt->text.empty()) continue;
    HiddenLabel& h = hiddenLabels_[o];
    h.frame = frame_;
    if (h.text != txt->text) {
      h.text = txt->text;
      h.steadyFrames = 0;
      continue;
    }
    if (h.steadyFrames < 30) {
      ++h.steadyFrames;
      continue;
    }
    LabelLayout lay = labelLayout(*o, *txt, rt->rect().w, lb.scale);
    SDL_Color c = toSdl(txt->color);
    if (text_.has(txt->text, lay.px, txt->bold, lay.wrap, lay.align, c) || !spare) continue;
    text_.renderAhead(txt->text, lay.px, txt->bold, lay.wrap, lay.align, c);
    spare = false;
  }
  for (auto it = hiddenLabels_.begin(); it != hiddenLabels_.end();)
    it = it->second.frame == frame_ ? std::next(it) : hiddenLabels_.erase(it);
}

void SceneRenderer::drawUi(World& world, SceneObject& o, const Letterbox& lb) {
  auto* rt = o.getComponent<RectTransform>();
  auto* img = o.getComponent<Image>();
  auto* txt = o.getComponent<Text>();
  auto* sl = o.getComponent<Slider>();
  if (!img && !txt && !sl) return;
  fillCanvas();
  const AnimPose* pose = poseOf(o);
  RectTransform::Rect r = rt->rect();
  Vec3 p = o.position();
  Color tint{1, 1, 1, 1};
  float psx = 1, psy = 1, z = o.rotation().angleZ(), squash = std::cos(o.rotation().toEuler().y * kDeg);
  if (pose) {
    p = p + pose->offset;
    psx = pose->scale.x;
    psy = pose->scale.y;
    z += pose->rotation;
    tint = pose->tint;
  }
  // Local frame: canvas pixels from the pivot, y down; a positive z turn is anticlockwise on screen.
  float cs = std::cos(z * kDeg), sn = std::sin(z * kDeg), s = lb.scale;
  Affine m{s * cs * psx * squash, s * sn * psy, -s * sn * psx * squash, s * cs * psy, lb.x + s * p.x, lb.y + s * p.y};
  float x0 = r.x - p.x + (pose ? pose->offset.x : 0), y0 = r.y - p.y + (pose ? pose->offset.y : 0);
  float x1 = x0 + r.w, y1 = y0 + r.h, w = r.w, h = r.h;
  float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, rad = std::min(w, h) / 2;
  ++stats_.uiElements;

  if (img) {
    Color own = img->color;  // what a painted picture holds; an animation's tint is the copy's
    if (auto* b = o.getComponent<Button>(); b && b->pressedLook()) own = mulColor(own, b->pressedTint);
    Color c = mulColor(own, tint);
    batch_.setTexture(nullptr);
    Affine round = stretched(m, 1, w > 0 ? h / w : 1);
    float ry = w > 0 ? cy * w / h : cy;  // the centre in the stretched frame
    if (h <= 0) ry = cy;
    switch (img->shape) {
      case UIShape::Rect:
        if (upright(m, 1)) {
          Vec2 a = m.apply(x0, y0), b = m.apply(x1, y1);
          int ix = static_cast<int>(std::lround(a.x)), iy = static_cast<int>(std::lround(a.y));
          fillRect({ix, iy, static_cast<int>(std::lround(b.x)) - ix, static_cast<int>(std::lround(b.y)) - iy}, c);
        } else {
          batch_.rect(m, x0, y0, x1, y1, c);
        }
        break;
      case UIShape::RoundedRect:
        if (!roundedRectFromCache(m, x0, y0, x1, y1, img->cornerRadius, own, tint))
          batch_.roundedRect(m, x0, y0, x1, y1, img->cornerRadius, c);
        break;
      case UIShape::Disc:
        // A square rectangle rounded by half its side is the disc.
        if (std::fabs(w - h) > 0.5f || !roundedRectFromCache(m, x0, y0, x1, y1, w / 2, own, tint))
          batch_.disc(round, {cx, ry}, w / 2, c);
        break;
      case UIShape::Circle: batch_.ring(round, {cx, ry}, w / 2 - std::max(3.0f, w * 0.03f), std::max(4.0f, w * 0.05f), c); break;
      case UIShape::Ring: batch_.ring(round, {cx, ry}, w / 2 - w * 0.06f, w * 0.12f, c); break;
      case UIShape::Star: batch_.fan(m, {cx, cy}, starPoints({cx, cy}, rad, rad * 0.45f, 5, -kTau / 4), c); break;
      case UIShape::Badge:
        batch_.disc(m, {cx, cy}, rad, c);
        batch_.ring(m, {cx, cy}, rad * 0.86f, rad * 0.06f, scaled(c, 0.6f));
        batch_.fan(m, {cx, cy}, starPoints({cx, cy}, rad * 0.62f, rad * 0.28f, 5, -kTau / 4), scaled(c, 0.55f));
        break;
      case UIShape::Pause:
        batch_.roundedRect(m, x0 + w * 0.2f, y0 + h * 0.15f, x0 + w * 0.4f, y1 - h * 0.15f, w * 0.05f, c);
        batch_.roundedRect(m, x1 - w * 0.4f, y0 + h * 0.15f, x1 - w * 0.2f, y1 - h * 0.15f, w * 0.05f, c);
        break;
      case UIShape::Arrow:  // points right; turn the object for other directions
        batch_.rect(m, x0 + w * 0.12f, cy - h * 0.1f, x0 + w * 0.6f, cy + h * 0.1f, c);
        batch_.fan(m, {x0 + w * 0.72f, cy}, {{x0 + w * 0.55f, y0 + h * 0.2f}, {x1 - w * 0.1f, cy}, {x0 + w * 0.55f, y1 - h * 0.2f}}, c);
        break;
      case UIShape::Lock:
        batch_.ring(m, {cx, y0 + h * 0.4f}, w * 0.22f, w * 0.08f, c);
        batch_.roundedRect(m, x0 + w * 0.15f, y0 + h * 0.42f, x1 - w * 0.15f, y1 - h * 0.05f, w * 0.08f, c);
        batch_.disc(m, {cx, y0 + h * 0.66f}, w * 0.06f, scaled(c, 0.3f));
        break;
      case UIShape::Hand:  // a pointing hand: palm, raised index finger, thumb
        batch_.roundedRect(m, x0 + w * 0.2f, y0 + h * 0.45f, x1 - w * 0.15f, y1 - h * 0.05f, w * 0.14f, c);
        batch_.roundedRect(m, x0 + w * 0.36f, y0 + h * 0.05f, x0 + w * 0.56f, y0 + h * 0.62f, w * 0.1f, c);
        batch_.roundedRect(m, x0 + w * 0.05f, y0 + h * 0.5f, x0 + w * 0.3f, y0 + h * 0.7f, w * 0.09f, c);
        break;
      case UIShape::Galaxy: textured(world, m, x0, y0, x1, y1, Source::Galaxy, "", {}, {1, 1}, c, false); break;
      case UIShape::Starfield: textured(world, m, x0, y0, x1, y1, Source::Starfield, "", {}, {1, 1}, c, false); break;
      case UIShape::Sprite: textured(world, m, x0, y0, x1, y1, Source::Picture, img->sprite, {}, {1, 1}, c, false); break;
    }
  }
  if (sl) {
    batch_.setTexture(nullptr);
    float radius = h / 2;
    Color back = mulColor(sl->backColor, tint), fill = mulColor(sl->fillColor, tint);
    if (!roundedRectFromCache(m, x0, y0, x1, y1, radius, back, {1, 1, 1, 1}))
      batch_.roundedRect(m, x0, y0, x1, y1, radius, back);
    float f = std::clamp(sl->normalizedValue(), 0.0f, 1.0f), fr = std::min(radius, w * f / 2);
    if (f > 0 && !roundedRectFromCache(m, x0, y0, x0 + w * f, y1, fr, fill, {1, 1, 1, 1}))
      batch_.roundedRect(m, x0, y0, x0 + w * f, y1, fr, fill);
  }
  if (txt && !txt->text.empty()) {
    // A label is rendered at its size without the animation's scale, and a popping or growing
    // label is a scaled copy of that one texture: rendering the text again at every size it
    // passes through costs a font and a render a frame.
    LabelLayout lay = labelLayout(o, *txt, w, s);
    int align = lay.align;
    TextCache::Label label = text_.get(txt->text, lay.px, txt->bold, lay.wrap, align, toSdl(mulColor(txt->color, tint)));
    if (label.texture) {
      // Labels are laid out unrotated: the glyph texture is placed at whole output pixels to stay crisp.
      float lw = label.w / s, lh = label.h / s;
      float lx = align == 0 ? x0 : align == 2 ? x1 - lw : cx - lw / 2;
      float ly = cy - lh / 2;
      Vec2 tl = m.apply(lx, ly);
      int dw = static_cast<int>(std::lround(label.w * std::fabs(psx))), dh = static_cast<int>(std::lround(label.h * std::fabs(psy)));
      if (dw <= 0 || dh <= 0) return;
      SDL_Rect box{static_cast<int>(std::lround(tl.x)), static_cast<int>(std::lround(tl.y)), dw, dh};
      blit(label.texture, nullptr, inkOf(label, box), {1, 1, 1, txt->color.a * tint.a});
      ++stats_.labels;
    }
  }
}

bool SceneRenderer::outputKeptSinceLastFrame(int outW, int outH) {
  // Only the software renderer draws into pixels that stay as they were (a GPU's back buffer
  // is undefined after a present).
  SDL_Surface* surface = nullptr;
  if (SDL_Window* window = SDL_RenderGetWindow(renderer_); window && software_) surface = SDL_GetWindowSurface(window);
  else if (software_) surface = ownSurface_;
  bool kept = software_ && outW == lastW_ && outH == lastH_ && surface == lastSurface_;
  lastW_ = outW;
  lastH_ = outH;
  lastSurface_ = surface;
  if (!kept) list_.invalidate();
  list_.drawsInto(surface);
  return kept;
}

void SceneRenderer::draw(World& world, int outW, int outH) {
  Uint64 started = SDL_GetPerformanceCounter();
  stats_ = {};
  ++frames_;
  int callsBefore = batch_.drawCalls();
  cache_.setBudget(static_cast<size_t>(std::max(outW, 1)) * static_cast<size_t>(std::max(outH, 1)) * 4 *
                   PaintCache::kScreensKept);
  WorldView v;
  v.lb = Letterbox::fit(static_cast<float>(outW), static_cast<float>(outH));
  Color background{0, 0, 0, 1};
  if (Camera* cam = Camera::findMain(world)) {
    Camera::Viewport vp = cam->viewport({kCanvasWidth, kCanvasHeight});
    Vec3 c = cam->gameObject().position();
    v.camera = {c.x, c.y};
    v.centre = {vp.x + vp.w / 2, vp.y + vp.h / 2};
    v.ppu = vp.scale;
    background = cam->backgroundColor;
  }
  list_.begin();
  bool kept = outputKeptSinceLastFrame(outW, outH);
  // Bars outside the canvas are black; the canvas shows the camera's background.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_Rect canvas{static_cast<int>(std::lround(v.lb.x)), static_cast<int>(std::lround(v.lb.y)),
                  static_cast<int>(std::lround(kCanvasWidth * v.lb.scale)),
                  static_cast<int>(std::lround(kCanvasHeight * v.lb.scale))};
  bool bars = canvas.x > 0 || canvas.y > 0 || canvas.w < outW || canvas.h < outH;
  if (bars && !kept) {  // the bars stay black while the output keeps its pixels
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  // The canvas fill waits for the first drawing: a background that covers it makes it unneeded.
  fillPending_ = true;
  canvas_ = canvas;
  underlay_ = background;

  items_.clear();
  const auto& order = world.sceneOrder();
  for (size_t i = 0; i < order.size(); ++i) {
    SceneObject* o = order[i];
    if (!o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()); s && s->visible)
        items_.push_back({s->sortingOrder, i, o, s, nullptr});
      else if (auto* l = dynamic_cast<const LineRenderer*>(c.get()))
        items_.push_back({l->sortingOrder, i, o, nullptr, l});
    }
  }
  std::stable_sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) { return a.order < b.order; });
  untouched_ = true;
  for (const Item& it : items_) {
    if (it.sprite) drawSprite(world, v, *it.object, *it.sprite);
    else drawLine(v, *it.line);
    untouched_ = false;
  }
  for (SceneObject* o : order)
    if (o->activeInHierarchy() && o->getComponent<RectTransform>()) drawUi(world, *o, v.lb);
  batch_.flush();
  fillCanvas();
  batch_.setTexture(nullptr);
  if (record_)
    for (size_t i = 0; i < list_.size(); ++i) record_->push_back(list_[i]);
  const double toMs = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  const Uint64 listed = SDL_GetPerformanceCounter();
  list_.issue(canvas, kept);
  if (kept) changed_ = list_.drawnRects();
  else changed_.assign(1, SDL_Rect{0, 0, outW, outH});  // the bars too
  SDL_RenderSetClipRect(renderer_, nullptr);
  const Uint64 issued = SDL_GetPerformanceCounter();
  double drawingMs = static_cast<double>(issued - started) * toMs;
  renderHiddenLabelsAhead(world, v.lb, text_.renderedThisFrame() == 0 && drawingMs < kSpareDrawingMs);
  ++frame_;
  stats_.labelsRendered = text_.renderedThisFrame();
  text_.endFrame();
  roundsInSteps_.endFrame();
  cache_.endFrame();
  stats_.drawCalls = batch_.drawCalls() - callsBefore;
  stats_.listMs = static_cast<double>(listed - started) * toMs;
  stats_.issueMs = static_cast<double>(issued - listed) * toMs;
  stats_.afterMs = static_cast<double>(SDL_GetPerformanceCounter() - issued) * toMs;
}

void SceneRenderer::present() {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  if (!window || !software_ || presentWhole_ || SDL_GetWindowSurface(window) != lastSurface_) {
    presentWhole_ = false;
    SDL_RenderPresent(renderer_);
    return;
  }
  // What SDL's software renderer does to present, limited to the rectangles drawn.
  SDL_RenderFlush(renderer_);
  if (!changed_.empty()) SDL_UpdateWindowSurfaceRects(window, changed_.data(), static_cast<int>(changed_.size()));
}

}  // namespace of::sdl
