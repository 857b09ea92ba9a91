#include "tools/icon/icon_art.h"

#include <cmath>

namespace of::icon {
namespace {

using sdl::BoxLayer;
using sdl::RoundKind;
using sdl::RoundLayer;

// Positions and sizes below are fractions of the canvas.
constexpr Vec2 kSun{0.5f, 0.5f};
constexpr float kOrbitRadius = 0.33f;
constexpr float kTargetAngle = 0.72f;  // radians above the sun's right, so the target rides up and right

struct Star {
  float x, y, radius, alpha;
};
// A fixed sprinkle rather than a random field: the same stars at every size and in the SVG.
constexpr Star kStars[] = {{0.17f, 0.16f, 0.006f, 0.9f}, {0.33f, 0.25f, 0.004f, 0.7f}, {0.81f, 0.14f, 0.005f, 0.8f},
                           {0.89f, 0.42f, 0.004f, 0.6f}, {0.12f, 0.47f, 0.005f, 0.7f}, {0.63f, 0.87f, 0.006f, 0.8f},
                           {0.86f, 0.80f, 0.004f, 0.7f}, {0.44f, 0.10f, 0.004f, 0.6f}, {0.70f, 0.33f, 0.003f, 0.5f}};

}  // namespace

std::vector<sdl::PictureLayer> iconLayers(float size) {
  const float s = size;
  auto at = [s](float x, float y) { return Vec2{x * s, y * s}; };
  std::vector<sdl::PictureLayer> layers;

  // The night sky, inset a little so the rounded corners sit inside the canvas.
  layers.push_back(BoxLayer{at(0.5f, 0.5f), 0.92f * s, 0.92f * s, 0.2f * s, {0.02f, 0.035f, 0.09f, 1}});
  for (const Star& st : kStars)
    layers.push_back(RoundLayer{{RoundKind::Disc, st.radius * s, st.radius * 1.5f * s, {0.9f, 0.93f, 1, st.alpha},
                                 {0.7f, 0.8f, 1, st.alpha * 0.6f}},
                                at(st.x, st.y)});

  // The orbit line, the sun in its corona, and the target planet on the orbit.
  layers.push_back(RoundLayer{{RoundKind::Ring, kOrbitRadius * s, 0.014f * s, {0.5f, 0.6f, 0.8f, 0.75f}, {}},
                              at(kSun.x, kSun.y)});
  layers.push_back(RoundLayer{{RoundKind::Sun, 0.095f * s, 0.075f * s, {1, 0.72f, 0.25f, 1}, {1, 0.55f, 0.15f, 0.85f}},
                              at(kSun.x, kSun.y)});
  Vec2 target = at(kSun.x + kOrbitRadius * std::cos(kTargetAngle), kSun.y - kOrbitRadius * std::sin(kTargetAngle));
  layers.push_back(RoundLayer{{RoundKind::Planet, 0.085f * s, 0.03f * s, {0.86f, 0.55f, 0.3f, 1}, {1, 0.72f, 0.45f, 0.5f}},
                              target});

  // The player's planet in flight from the lower left, a fading wake behind it.
  const Vec2 player = at(0.33f, 0.69f), wake{-0.058f * s, 0.046f * s};
  for (int i = 3; i >= 1; --i) {
    float f = static_cast<float>(i);
    Vec2 c = player + wake * f;
    layers.push_back(RoundLayer{{RoundKind::Disc, (0.036f - 0.007f * f) * s, 0, {0.55f, 0.78f, 1, 0.55f - 0.14f * f}, {}}, c});
  }
  layers.push_back(RoundLayer{{RoundKind::Planet, 0.06f * s, 0.035f * s, {0.4f, 0.66f, 1, 1}, {0.55f, 0.8f, 1, 0.6f}},
                              player});
  return layers;
}

}  // namespace of::icon
