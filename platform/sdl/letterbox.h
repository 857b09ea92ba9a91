#pragma once
// The game sees one virtual screen of 1080 x 1920 pixels. A window of another shape shows
// it scaled to fit, centred, with bars on the two free sides.
#include "platform/core/math.h"

namespace of::sdl {

inline constexpr float kCanvasWidth = 1080, kCanvasHeight = 1920;

struct Letterbox {
  float x = 0, y = 0, scale = 1;  // where the canvas's top left lands, and output pixels per canvas pixel

  static Letterbox fit(float outputWidth, float outputHeight) {
    float s = std::fmin(outputWidth / kCanvasWidth, outputHeight / kCanvasHeight);
    return {(outputWidth - kCanvasWidth * s) * 0.5f, (outputHeight - kCanvasHeight * s) * 0.5f, s};
  }
  Vec2 toOutput(Vec2 canvas) const { return {x + canvas.x * scale, y + canvas.y * scale}; }
  // A minimised window has no size: its points stay where they are rather than become infinite.
  Vec2 toCanvas(Vec2 output) const {
    if (scale <= 0) return output;
    return {(output.x - x) / scale, (output.y - y) / scale};
  }
};

}  // namespace of::sdl
