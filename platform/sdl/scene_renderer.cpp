#include "platform/sdl/scene_renderer.h"

#include <SDL_image.h>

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

SceneRenderer::SceneRenderer(SDL_Renderer* r) : renderer_(r), batch_(r), text_(r) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
}

SceneRenderer::~SceneRenderer() {
  SDL_DestroyTexture(starfield_);
  SDL_DestroyTexture(galaxy_);
  for (auto& [k, t] : pictures_) SDL_DestroyTexture(t);
}

static SDL_Texture* textureFrom(SDL_Renderer* r, SDL_Surface* s) {
  if (!s) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

SDL_Texture* SceneRenderer::starfield() {
  if (!starfield_) starfield_ = textureFrom(renderer_, makeStarfield(512, 7));
  return starfield_;
}

SDL_Texture* SceneRenderer::galaxy() {
  if (!galaxy_) galaxy_ = textureFrom(renderer_, makeGalaxy(256, 11));
  return galaxy_;
}

SDL_Texture* SceneRenderer::picture(World& world, const std::string& file) {
  auto it = pictures_.find(file);
  if (it != pictures_.end()) return it->second;
  SDL_Texture* t = nullptr;
  if (file.empty() || file.find("..") != std::string::npos || file[0] == '/') {
    world.log().error("scenes/" + file + ": pictures are files inside the scenes folder");
  } else {
    std::string path = (world.buildList().root / file).string();
    t = textureFrom(renderer_, IMG_Load(path.c_str()));
    if (!t) world.log().error("scenes/" + file + ": cannot read the picture (" + IMG_GetError() + ")");
  }
  return pictures_[file] = t;
}

void SceneRenderer::tiled(const Affine& m, float x0, float y0, float x1, float y1, SDL_Texture* t, Vec2 offset,
                          Vec2 tiling, Color c, bool yUp) {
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
  const AnimPose* pose = poseOf(o);
  Vec3 pos = o.position();
  Vec3 sc = o.lossyScale();
  Quat q = o.rotation();
  float z = q.angleZ(), squash = std::cos(q.toEuler().y * kDeg);
  Color color = s.color;
  if (pose) {
    pos = pos + pose->offset;
    sc = mul(sc, pose->scale);
    z += pose->rotation;
    color = mulColor(color, pose->tint);
  }
  Affine m = v.frame(pos, sc.x, sc.y, z, squash);
  float w = s.size.x, h = s.size.y;
  Affine round = stretched(m, 1, w != 0 ? h / w : 1);  // circles drawn in x units become w x h ellipses
  float r = w * 0.5f;
  Color glowColor = alphaTimes(s.glowColor, color.a);
  auto haloIfAny = [&](float minGlow) {
    float g = std::max(s.glow, minGlow);
    if (g > 0) batch_.halo(round, {}, r * 0.92f, r * (1 + g), glowColor);
  };
  batch_.setTexture(nullptr);
  switch (s.shape) {
    case SpriteShape::Disc:
      haloIfAny(0);
      batch_.disc(round, {}, r, color);
      break;
    case SpriteShape::Ring: {
      float width = s.thickness;
      if (s.glow > 0) batch_.ring(round, {}, r, width * (1 + s.glow * 6), alphaTimes(glowColor, 0.5f));
      batch_.ring(round, {}, r, width, color);
      break;
    }
    case SpriteShape::Planet: {
      haloIfAny(0.25f);
      Color light = mix(color, {1, 1, 1, color.a}, 0.45f), dark = scaled(color, 0.42f);
      batch_.shadedDisc(round, {}, r, {-r * 0.35f, r * 0.35f}, light, dark);
      // A thin bright limb on the lit side reads as atmosphere.
      batch_.annulus(round, {}, r * 0.86f, r, alphaTimes(color, 0), alphaTimes(light, 0.35f * color.a));
      break;
    }
    case SpriteShape::Sun: {
      float g = std::max(s.glow, 0.9f);
      batch_.halo(round, {}, r * 0.9f, r * (1 + g * 1.8f), alphaTimes(glowColor, 0.5f));
      batch_.halo(round, {}, r * 0.95f, r * (1 + g * 0.6f), glowColor);
      Color core = mix(color, {1, 1, 0.92f, color.a}, 0.75f);
      batch_.shadedDisc(round, {}, r, {}, core, color);
      break;
    }
    case SpriteShape::Rect:
      haloIfAny(0);
      batch_.rect(m, -w / 2, -h / 2, w / 2, h / 2, color);
      break;
    case SpriteShape::RoundedRect:
      batch_.roundedRect(m, -w / 2, -h / 2, w / 2, h / 2, s.cornerRadius, color);
      break;
    case SpriteShape::Star:
      haloIfAny(0);
      batch_.fan(round, {}, starPoints({}, r, r * 0.45f, s.points, kTau / 4), color);
      break;
    case SpriteShape::Polygon:
      haloIfAny(0);
      batch_.fan(round, {}, polygonPoints({}, r, s.points, kTau / 4), color);
      break;
    case SpriteShape::Spiky: {
      haloIfAny(0);
      int spikes = std::max(s.points, 5);
      batch_.fan(round, {}, starPoints({}, r, r * 0.62f, spikes, 0), color);
      batch_.shadedDisc(round, {}, r * 0.64f, {-r * 0.2f, r * 0.2f}, mix(color, {1, 1, 1, color.a}, 0.3f),
                        scaled(color, 0.35f));
      break;
    }
    case SpriteShape::Image:
      tiled(m, -w / 2, -h / 2, w / 2, h / 2, picture(world, s.image), s.textureOffset, s.textureTiling, color, true);
      break;
    case SpriteShape::Starfield:
      tiled(m, -w / 2, -h / 2, w / 2, h / 2, starfield(), s.textureOffset, s.textureTiling, color, true);
      break;
    case SpriteShape::Galaxy:
      tiled(m, -w / 2, -h / 2, w / 2, h / 2, galaxy(), s.textureOffset, s.textureTiling, color, true);
      break;
  }
  ++stats_.sprites;
}

void SceneRenderer::drawLine(const WorldView& v, const LineRenderer& l) {
  if (l.positions.size() < 2) return;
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

void SceneRenderer::drawUi(World& world, SceneObject& o, const Letterbox& lb) {
  auto* rt = o.getComponent<RectTransform>();
  auto* img = o.getComponent<Image>();
  auto* txt = o.getComponent<Text>();
  auto* sl = o.getComponent<Slider>();
  if (!img && !txt && !sl) return;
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
    Color c = mulColor(img->color, tint);
    if (auto* b = o.getComponent<Button>(); b && b->pressedLook()) c = mulColor(c, b->pressedTint);
    batch_.setTexture(nullptr);
    Affine round = stretched(m, 1, w > 0 ? h / w : 1);
    float ry = w > 0 ? cy * w / h : cy;  // the centre in the stretched frame
    if (h <= 0) ry = cy;
    switch (img->shape) {
      case UIShape::Rect: batch_.rect(m, x0, y0, x1, y1, c); break;
      case UIShape::RoundedRect: batch_.roundedRect(m, x0, y0, x1, y1, img->cornerRadius, c); break;
      case UIShape::Disc: batch_.disc(round, {cx, ry}, w / 2, c); break;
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
      case UIShape::Galaxy: tiled(m, x0, y0, x1, y1, galaxy(), {}, {1, 1}, c, false); break;
      case UIShape::Starfield: tiled(m, x0, y0, x1, y1, starfield(), {}, {1, 1}, c, false); break;
      case UIShape::Sprite: tiled(m, x0, y0, x1, y1, picture(world, img->sprite), {}, {1, 1}, c, false); break;
    }
  }
  if (sl) {
    batch_.setTexture(nullptr);
    float radius = h / 2;
    batch_.roundedRect(m, x0, y0, x1, y1, radius, mulColor(sl->backColor, tint));
    float f = std::clamp(sl->normalizedValue(), 0.0f, 1.0f);
    if (f > 0) batch_.roundedRect(m, x0, y0, x0 + w * f, y1, std::min(radius, w * f / 2), mulColor(sl->fillColor, tint));
  }
  if (txt && !txt->text.empty()) {
    int align = txt->align == TextAlign::Left ? 0 : txt->align == TextAlign::Right ? 2 : 1;
    int px = static_cast<int>(std::lround(txt->fontSize * s * std::fabs(psy) * std::fabs(o.lossyScale().y)));
    int wrap = static_cast<int>(w * s * std::fabs(psx));
    TextCache::Label label = text_.get(txt->text, px, txt->bold, wrap, align);
    if (label.texture) {
      // Labels are laid out unrotated: the glyph texture is placed at whole output pixels to stay crisp.
      float lw = label.w / s, lh = label.h / s;
      float lx = align == 0 ? x0 : align == 2 ? x1 - lw : cx - lw / 2;
      float ly = cy - lh / 2;
      Vec2 tl = m.apply(lx, ly);
      Affine screen{1, 0, 0, 1, std::round(tl.x), std::round(tl.y)};
      batch_.setTexture(label.texture);
      batch_.quad(screen, 0, 0, static_cast<float>(label.w), static_cast<float>(label.h), 0, 0, 1, 1,
                  mulColor(txt->color, tint));
      ++stats_.labels;
    }
  }
}

void SceneRenderer::draw(World& world, int outW, int outH) {
  stats_ = {};
  int callsBefore = batch_.drawCalls();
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
  // Bars outside the canvas are black; the canvas shows the camera's background.
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Rect canvas{static_cast<int>(std::lround(v.lb.x)), static_cast<int>(std::lround(v.lb.y)),
                  static_cast<int>(std::lround(kCanvasWidth * v.lb.scale)),
                  static_cast<int>(std::lround(kCanvasHeight * v.lb.scale))};
  SDL_Color bg = toSdl(background);
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderFillRect(renderer_, &canvas);
  SDL_RenderSetClipRect(renderer_, &canvas);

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
  for (const Item& it : items_) {
    if (it.sprite) drawSprite(world, v, *it.object, *it.sprite);
    else drawLine(v, *it.line);
  }
  for (SceneObject* o : order)
    if (o->activeInHierarchy() && o->getComponent<RectTransform>()) drawUi(world, *o, v.lb);
  batch_.flush();
  batch_.setTexture(nullptr);
  SDL_RenderSetClipRect(renderer_, nullptr);
  text_.endFrame();
  stats_.drawCalls = batch_.drawCalls() - callsBefore;
}

}  // namespace of::sdl
