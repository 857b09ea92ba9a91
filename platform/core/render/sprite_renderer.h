#pragma once
// What an object looks like in the world: a procedural shape or a picture, drawn by the
// window layer. Sizes are world units; sortingOrder puts it in front of lower orders
// (equal orders keep scene order).
#include <string>

#include "platform/core/component.h"

namespace of {

// Disc: filled circle. Ring: an orbit line, `thickness` wide. Planet: shaded ball with a soft glow.
// Spiky: a hazard body, `points` spikes. Sun: bright disc with a corona. Star: `points`-pointed star.
// Polygon: regular, `points` sides. Image: a PNG under the scenes folder. Starfield, Galaxy:
// textures made at start-up (the starfield tiles; `textureOffset` scrolls it).
enum class SpriteShape { Disc, Ring, Planet, Rect, RoundedRect, Star, Polygon, Spiky, Sun, Image, Starfield, Galaxy };
BOOST_DESCRIBE_ENUM(SpriteShape, Disc, Ring, Planet, Rect, RoundedRect, Star, Polygon, Spiky, Sun, Image, Starfield, Galaxy)

class SpriteRenderer final : public Component {
 public:
  SpriteShape shape = SpriteShape::Disc;
  Color color{1, 1, 1, 1};
  Vec2 size{1, 1};            // world units (a disc's diameter)
  int32_t sortingOrder = 0;
  float glow = 0;             // halo width as a fraction of the radius (0: none)
  Color glowColor{1, 1, 1, 0.35f};
  std::string image;          // file under the scenes folder, for Image
  Vec2 textureOffset{};       // in texture widths; the texture wraps (scrolling backgrounds)
  Vec2 textureTiling{1, 1};   // texture repeats across the sprite
  float thickness = 0.05f;    // Ring line width in world units
  float cornerRadius = 0.2f;  // RoundedRect, world units
  int32_t points = 5;         // Star points, Polygon sides, Spiky spikes
  bool visible = true;

  BOOST_DESCRIBE_CLASS(SpriteRenderer, (Component),
                       (shape, color, size, sortingOrder, glow, glowColor, image, textureOffset, textureTiling,
                        thickness, cornerRadius, points, visible),
                       (), ())
};

}  // namespace of
