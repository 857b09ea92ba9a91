/*
 * Collects the level's hazards and walls once at start, then polls their flags and the time limit
 * until one gives a reason, which stays and is shown with its matching hint.
 */
#include "campaign/end_reason.h"

#include "campaign/level_lookup.h"

namespace of {

void EndReason::start() {
  for (BadCollider1Script* h : findAllInScene<BadCollider1Script>(world())) hazards_.emplace_back(h);
  for (parede* w : findAllInScene<parede>(world())) walls_.emplace_back(w);
  update();
}

void EndReason::update() {
  if (reason.empty()) {
    // Hazards are asked first, then walls, then the clock, so when several are set on the same
    // tick the hazard is the one reported.
    for (auto& h : hazards_)
      if (BadCollider1Script* p = h.peek(); p && p->_colidido) reason = kHazard;
    if (reason.empty())
      for (auto& w : walls_)
        if (parede* p = w.peek(); p && p->_parede) reason = kLost;
    if (reason.empty())
      if (LevelTimeLimit* t = timeLimit.peek(); t && t->timeUp) reason = kTime;
  }
  // Each line is rewritten only when it does not already say it.
  if (Text* t = label.get(); t && t->text != reason) t->text = reason;
  if (Text* t = hint.peek())
    if (const char* h = hintFor(reason); t->text != h) t->text = h;
}

const char* EndReason::hintFor(const std::string& r) {
  if (r == kHazard) return "the dots turn red before a hazard: wait for it to pass";
  if (r == kLost) return "a shorter pull flies slower; follow the dots to the planet";
  if (r == kTime) return "strike every planet before the bar fills";
  return "";
}

}  // namespace of
