/*
 * Turns SDL mouse, touch and key events into one stream of pointer events in canvas coordinates,
 * queued until take() collects them. One pointer leads at a time: finger_ and mouseDown_ record
 * which, and presses from the other kind are swallowed meanwhile. handle() returns true for events
 * it consumes, even when it queues nothing.
 */
#include "platform/sdl/pointer_tracker.h"

namespace of::sdl {

void PointerTracker::add(PointerEvent::Kind k, float wx, float wy) {
  Letterbox lb = Letterbox::fit(static_cast<float>(winW_), static_cast<float>(winH_));
  events_.push_back({k, lb.toCanvas({wx, wy})});
}

bool PointerTracker::handle(const SDL_Event& e) {
  using K = PointerEvent::Kind;
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events under this id; accepting them would count a
      // touch twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      if (finger_) return true;  // a finger already leads
      mouseDown_ = true;
      add(K::Press, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return true;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      // No press was queued for this button, for instance because a finger was leading when it
      // went down, so no release is queued.
      if (!mouseDown_) return true;
      mouseDown_ = false;
      add(K::Release, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      return true;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
      if (finger_) return true;
      // Moves are queued with no button held too.
      add(K::Move, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      return true;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      if (finger_ || mouseDown_) return true;  // later fingers do not steer
      finger_ = e.tfinger.fingerId;
      // SDL gives finger positions as fractions of the window, so 0.5 across a 540 wide window is
      // 270.
      add(K::Press, e.tfinger.x * winW_, e.tfinger.y * winH_);
      return true;
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      if (finger_ && *finger_ == e.tfinger.fingerId) add(K::Move, e.tfinger.x * winW_, e.tfinger.y * winH_);
      return true;
    case SDL_FINGERUP:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return false;
      // Only the leading finger's lift ends the gesture. Another finger still down does not take
      // over; a new touch must begin first.
      if (finger_ && *finger_ == e.tfinger.fingerId) {
        finger_.reset();
        add(K::Release, e.tfinger.x * winW_, e.tfinger.y * winH_);
      }
      return true;
    case SDL_KEYDOWN:
      // Escape on a desktop, the phone's back button (and the web build's back gesture).
      if (e.key.repeat || (e.key.keysym.sym != SDLK_ESCAPE && e.key.keysym.sym != SDLK_AC_BACK)) return false;
      events_.push_back({K::Back, {}});
      return true;
    default:
      return false;
  }
}

std::vector<PointerEvent> PointerTracker::take() {
  // Swapping empties the queue, so each event is handed out once.
  std::vector<PointerEvent> out;
  out.swap(events_);
  return out;
}

}  // namespace of::sdl
