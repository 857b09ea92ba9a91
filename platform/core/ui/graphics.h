#pragma once
// UI graphics: images (a shape or a picture), text labels and sliders. Drawing is the
// window layer's; the data and the rules (hit-test switch, slider range) live here.
#include <string>

#include "platform/core/component.h"

namespace of {

enum class UIShape { Rect, RoundedRect, Disc, Ring, Star, Circle, Hand, Lock, Pause, Arrow, Badge, Galaxy, Starfield, Sprite };
BOOST_DESCRIBE_ENUM(UIShape, Rect, RoundedRect, Disc, Ring, Star, Circle, Hand, Lock, Pause, Arrow, Badge, Galaxy, Starfield, Sprite)

class Image final : public Component {
 public:
  UIShape shape = UIShape::Rect;
  Color color{1, 1, 1, 1};
  std::string sprite;         // picture file under the scenes folder, when shape is Sprite
  bool raycastTarget = true;  // takes part in the UI hit test
  float cornerRadius = 24;

  BOOST_DESCRIBE_CLASS(Image, (Component), (shape, color, sprite, raycastTarget, cornerRadius), (), ())
};

enum class TextAlign { Left, Center, Right };
BOOST_DESCRIBE_ENUM(TextAlign, Left, Center, Right)

class Text final : public Component {
 public:
  std::string text;
  float fontSize = 48;  // canvas pixels
  Color color{1, 1, 1, 1};
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool raycastTarget = false;

  BOOST_DESCRIBE_CLASS(Text, (Component), (text, fontSize, color, align, bold, raycastTarget), (), ())
};

class Slider final : public Component {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Color fillColor{0.3f, 0.8f, 1.0f, 1};
  Color backColor{1, 1, 1, 0.15f};

  float value() const { return value_; }
  // Kept inside [minValue, maxValue] and rounded when wholeNumbers is on.
  void setValue(float v);
  float normalizedValue() const;

  BOOST_DESCRIBE_CLASS(Slider, (Component), (minValue, maxValue, wholeNumbers, fillColor, backColor), (), (value_))

 private:
  float value_ = 0;
};

}  // namespace of
