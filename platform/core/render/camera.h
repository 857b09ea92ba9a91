#pragma once
// Orthographic camera. The view is viewWidth x viewHeight world units (9 x 16), fitted
// into any screen by letterboxing: the whole view is always visible, bars fill the rest.
#include "platform/core/component.h"

namespace of {

class Camera : public Component {
 public:
  float viewWidth = 9.0f;
  float viewHeight = 16.0f;
  Color backgroundColor{0.02f, 0.02f, 0.07f, 1.0f};
  bool isMain = true;  // the scene's main camera (the first active one with this flag)

  // Pixels per world unit and the letterboxed viewport for a screen of the given size.
  struct Viewport {
    float x, y, w, h, scale;
  };
  Viewport viewport(Vec2 screen) const;
  // screen pixels (origin top left, y down) -> world units (y up); z is passed through.
  Vec3 screenToWorld(Vec3 screenPoint, Vec2 screen) const;
  Vec3 worldToScreen(Vec3 worldPoint, Vec2 screen) const;
  // The same, for the world's current screen (the pointer's).
  Vec3 screenToWorld(Vec3 screenPoint) const;
  Vec3 worldToScreen(Vec3 worldPoint) const;

  static Camera* findMain(World& world);

  BOOST_DESCRIBE_CLASS(Camera, (Component), (viewWidth, viewHeight, backgroundColor, isMain), (), ())
};

}  // namespace of
