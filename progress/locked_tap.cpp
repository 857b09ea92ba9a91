/*
 * A tap starts two separate timers, and update() carries each to its end: one swings the object
 * and puts it back, the other shows the message and then restores the note.
 */
#include "progress/locked_tap.h"

#include <cmath>

namespace of {

std::string LockedTap::text() const {
  if (!message.empty()) return message;
  const Text* n = Number.peek();
  if (!n) return "";
  int level = 0;
  for (char ch : n->text) {
    if (ch < '0' || ch > '9') return "";
    level = level * 10 + (ch - '0');
    // The cap ends a long run of digits before level could overflow.
    if (level > 1000) return "";
  }
  if (level < 2) return "";
  return "Finish level " + std::to_string(level - 1) + " to open";
}

void LockedTap::Tapped() {
  // Saved only from rest, since a second tap during the shake would otherwise keep a displaced
  // position as the resting one.
  if (shakeTime < 0) rest_ = gameObject().localPosition();
  shakeTime = 0;
  Text* note = Note.get();
  if (!note) return;
  if (noteTime < 0) noteBefore_ = note->text;
  note->text = text();
  noteTime = 0;
}

void LockedTap::update() {
  float dt = deltaTime();
  if (shakeTime >= 0) {
    shakeTime += dt;
    if (shakeTime >= shakeSeconds) {
      gameObject().setLocalPosition(rest_);
      shakeTime = -1;
    } else {
      // A few swings that die away.
      float fade = 1.0f - shakeTime / shakeSeconds;
      float dx = shakePixels * fade * std::sin(shakeTime * 2.0f * 3.14159265f * 9.0f);
      gameObject().setLocalPosition(Vec3{rest_.x + dx, rest_.y, rest_.z});
    }
  }
  if (noteTime >= 0) {
    noteTime += dt;
    if (noteTime >= noteSeconds) {
      if (Text* note = Note.peek()) note->text = noteBefore_;
      noteTime = -1;
    }
  }
}

}  // namespace of
