#pragma once
// A UI element's rectangle on the 1080 x 1920 canvas. The object's world position is its
// pivot in canvas pixels (origin top left, y down), so moving a UI element is setting its
// position in screen pixels; children are placed relative to their parents as usual.
#include "platform/core/component.h"

namespace of {

class RectTransform final : public Component {
 public:
  Vec2 size{100, 100};     // canvas pixels
  Vec2 pivot{0.5f, 0.5f};  // 0..1 inside the rectangle, (0, 0) top left

  struct Rect {
    float x, y, w, h;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  };
  // The rectangle in canvas pixels, scaled by the object's scale.
  Rect rect() const;

  BOOST_DESCRIBE_CLASS(RectTransform, (Component), (size, pivot), (), ())
};

}  // namespace of
