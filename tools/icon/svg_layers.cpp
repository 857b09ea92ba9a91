/*
 * Turns a list of picture layers, back to front, into the text of one SVG document. layersToSvg
 * hands each layer to the SvgWriter method for its shape, which appends elements to `body` and,
 * for shaded bodies, gradients to `defs`, tied together by generated ids. Gradient colours are
 * sampled from sdl::shadeRound, while rings and boxes take their flat colour directly. Elements
 * must be appended in layer order, because SVG paints later ones over earlier ones.
 */
#include "tools/icon/svg_layers.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace of::icon {
namespace {

using sdl::RoundKind;
using sdl::RoundLook;

// Fixed decimals and no locale, so the same layers give the same bytes everywhere.
std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
  // Three decimals are always printed, so the stripping stops at the point at the latest: 0.500
  // becomes 0.5, and 100.000 becomes 100, not 1.
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  // A tiny negative such as -0.0004 prints as -0.000 and is stripped to -0.
  return s == "-0" ? "0" : s;
}

std::string hex(Color c) {
  // Clamping keeps each channel to two hex digits, so the text fits the buffer exactly; 0.5 gives
  // 128, written 80. Alpha is left out and goes into a separate opacity attribute.
  auto ch = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", ch(c.r), ch(c.g), ch(c.b));
  return buf;
}

std::string stop(float offset, Color c) {
  return "<stop offset=\"" + num(offset) + "\" stop-color=\"" + hex(c) + "\" stop-opacity=\"" + num(c.a) + "\"/>";
}

class SvgWriter {
 public:
  std::string defs, body;

  // A radially even look: a circle out to its reach with the shading sampled along a radius.
  void symmetric(const RoundLook& look, Vec2 c) {
    float reach = sdl::roundReach(look);
    // A set keeps the samples sorted and free of duplicates, as gradient stops must come in rising
    // order.
    std::set<float> at;
    for (int i = 0; i <= 40; ++i) at.insert(reach * static_cast<float>(i) / 40.0f);
    // Extra samples around the rim keep a sharp change there from being smeared over a whole even
    // step, which is 2 units for a reach of 80.
    for (float edge : {look.radius - 0.5f, look.radius, look.radius + 0.5f})
      if (edge > 0 && edge < reach) at.insert(edge);
    std::string id = nextId();
    defs += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + num(c.x) + "\" cy=\"" + num(c.y) +
            "\" r=\"" + num(reach) + "\">";
    for (float d : at) defs += stop(d / reach, sdl::shadeRound(look, d, 0));
    defs += "</radialGradient>\n";
    circle(c, reach, "url(#" + id + ")");
  }

  // A lit planet: its halo, the body shaded from the highlight at the upper left towards the far
  // rim, and the brighter limb laid over it.
  void planet(const RoundLook& look, Vec2 c) {
    if (look.glow > 0) symmetric({RoundKind::Halo, look.radius, look.glow, look.color, look.glowColor}, c);
    // For r = 100 the highlight lies 35 left and 35 up of the centre, and the last sample at 135
    // lands about 60.5 right and down, 85.5 from the centre. Beyond it the last colour carries on
    // to the rim.
    const float r = look.radius, toHighlight = r * 0.35f, shadeReach = r * 1.35f;
    const Vec2 highlight{c.x - toHighlight, c.y - toHighlight};
    // Along the diagonal from the highlight through the centre; every sample lies inside the
    // limb, so it reads the body shading alone.
    const float diag = 1.0f / std::sqrt(2.0f);
    std::string id = nextId();
    defs += "<radialGradient id=\"" + id + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + num(highlight.x) + "\" cy=\"" +
            num(highlight.y) + "\" r=\"" + num(shadeReach) + "\">";
    for (int i = 0; i <= 8; ++i) {
      float s = shadeReach * static_cast<float>(i) / 8.0f;
      float dx = -toHighlight + s * diag;
      Color shade = sdl::shadeRound({RoundKind::Planet, r, 0, look.color, look.glowColor}, dx, dx);
      shade.a = look.color.a;
      defs += stop(s / shadeReach, shade);
    }
    defs += "</radialGradient>\n";
    circle(c, r, "url(#" + id + ")");

    Color light = sdl::shadeRound({RoundKind::Planet, r, 0, look.color, look.glowColor}, -toHighlight, -toHighlight);
    std::string limb = nextId();
    Color clearLight = light, rimLight = light;
    // Same colour at zero alpha, so the limb fades in without a shift of hue; inside 0.86 of the
    // radius it is fully clear.
    clearLight.a = 0;
    rimLight.a = 0.35f * look.color.a;
    defs += "<radialGradient id=\"" + limb + "\" gradientUnits=\"userSpaceOnUse\" cx=\"" + num(c.x) + "\" cy=\"" +
            num(c.y) + "\" r=\"" + num(r) + "\">" + stop(0.86f, clearLight) + stop(1, rimLight) + "</radialGradient>\n";
    circle(c, r, "url(#" + limb + ")");
  }

  void ring(const RoundLook& look, Vec2 c) {
    // For a ring `glow` is the line's width, centred on the radius.
    body += "<circle cx=\"" + num(c.x) + "\" cy=\"" + num(c.y) + "\" r=\"" + num(look.radius) +
            "\" fill=\"none\" stroke=\"" + hex(look.color) + "\" stroke-opacity=\"" + num(look.color.a) +
            "\" stroke-width=\"" + num(look.glow) + "\"/>\n";
  }

  void box(const sdl::BoxLayer& b) {
    body += "<rect x=\"" + num(b.centre.x - b.width * 0.5f) + "\" y=\"" + num(b.centre.y - b.height * 0.5f) +
            "\" width=\"" + num(b.width) + "\" height=\"" + num(b.height) + "\" rx=\"" + num(b.corner) + "\" fill=\"" +
            hex(b.color) + "\" fill-opacity=\"" + num(b.color.a) + "\"/>\n";
  }

 private:
  // Shared by all gradients of the document; a repeated id would make a circle pick up another's
  // shading.
  int ids_ = 0;
  std::string nextId() { return "g" + std::to_string(++ids_); }
  void circle(Vec2 c, float r, const std::string& fill) {
    body += "<circle cx=\"" + num(c.x) + "\" cy=\"" + num(c.y) + "\" r=\"" + num(r) + "\" fill=\"" + fill + "\"/>\n";
  }
};

}  // namespace

std::string layersToSvg(const std::vector<sdl::PictureLayer>& layers, int size) {
  SvgWriter w;
  for (const sdl::PictureLayer& layer : layers) {
    if (const auto* b = std::get_if<sdl::BoxLayer>(&layer)) {
      w.box(*b);
      continue;
    }
    const auto& round = std::get<sdl::RoundLayer>(layer);
    switch (round.look.kind) {
      case RoundKind::Ring: w.ring(round.look, round.centre); break;
      case RoundKind::Planet: w.planet(round.look, round.centre); break;
      // Discs, halos and suns come here. A new kind does too, which suits it only if it looks the
      // same in every direction.
      default: w.symmetric(round.look, round.centre); break;
    }
  }
  std::string s = std::to_string(size);
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s +
         "\" height=\"" + s + "\" viewBox=\"0 0 " + s + " " + s + "\">\n<defs>\n" + w.defs + "</defs>\n" + w.body +
         "</svg>\n";
}

}  // namespace of::icon
