/*
 * Folds one frame's events, in order, into edges that last a frame and a held state that carries
 * over.
 */
#include "platform/core/input.h"

namespace of {

void Input::beginFrame(const std::vector<PointerEvent>& events) {
  pressed_ = released_ = false;
  back_ = backTaken_ = false;
  for (const auto& e : events) {
    if (e.kind == PointerEvent::Kind::Back) {
      back_ = true;
      continue;
    }
    position_ = e.position;
    switch (e.kind) {
      case PointerEvent::Kind::Press:
        // A second press while held moves only position_, so pressPosition_ keeps the point where
        // the hold began.
        if (!held_) {
          pressed_ = true;
          held_ = true;
          pressPosition_ = e.position;
        }
        break;
      case PointerEvent::Kind::Release:
        if (held_) {
          released_ = true;
          held_ = false;
        }
        break;
      case PointerEvent::Kind::Move:
      case PointerEvent::Kind::Back:
        break;
    }
  }
}

}  // namespace of
