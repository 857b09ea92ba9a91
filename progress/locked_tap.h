#pragma once
// LockedTap: a locked thing answers a tap. The lock gives a small sideways shake and the
// screen's note says how to open it for a few seconds, then shows its own text again. The
// message is the component's own, or for a level lock "Finish level N-1 to open", N being
// the number the lock shows.
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/ui/graphics.h"

namespace of {

class LockedTap : public Component {
 public:
  Ref<Text> Number;    // the lock's level number
  Ref<Text> Note;      // where the message shows
  std::string message; // empty: the level lock's message
  float noteSeconds = 2.5f;
  float shakeSeconds = 0.4f;
  float shakePixels = 18.0f;
  float shakeTime = -1;  // (state) seconds into the shake, negative when still
  float noteTime = -1;   // (state) seconds the note has shown, negative when not showing

  void Tapped();
  void update() override;
  // "Finish level 3 to open" for a lock showing 4; empty when the number cannot be read.
  std::string text() const;

  BOOST_DESCRIBE_CLASS(LockedTap, (Component),
                       (Number, Note, message, noteSeconds, shakeSeconds, shakePixels, shakeTime, noteTime, Tapped), (),
                       ())

 private:
  Vec3 rest_{};
  std::string noteBefore_;
};

}  // namespace of
