#pragma once
// Runs every active Animator's state machine once per frame, after the frame ticks (so a
// parameter set in a tick shows in the same frame's pose), by the scaled frame delta, in the
// order the animators were made; animators of objects out of play are not visited at all.
// Controllers are read once per path and shared.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/anim/anim_controller.h"
#include "platform/core/system.h"

namespace of {

class Animator;

class AnimationSystem : public System {
 public:
  void endFrame(World& world) override;
  // The controller at a path under the scenes folder; nullptr (reported once) when it cannot be read.
  const AnimController* controller(World& world, const std::string& path);
  // Advances one animator by dt seconds: loads its controller the first time, takes at most one transition.
  void advance(World& world, Animator& a, float dt);
  // Animators join as they are created and leave as they are destroyed; the ones on objects in
  // play are kept apart (by their objects' activity notices), so a frame walks only them.
  void add(Animator* a);
  void remove(Animator* a);
  // The animator's object came into play or left it.
  void setPlaying(Animator* a, bool playing);
  // The animators a frame advances, in the order they were made.
  const std::vector<Animator*>& playing() const { return playing_; }
  // Of those, the ones at rest: a frame only adds its time to their time in the state.
  const std::vector<Animator*>& resting() const { return resting_; }
  // Something an animator's rest depends on changed (a parameter's value, its controller path):
  // one at rest goes back among the animators a frame advances, in its place.
  void wake(Animator* a);

 private:
  // Marks the animator at rest when nothing but the time in its state can move any more.
  static void restIfSettled(Animator& a, const AnimClip& clip);
  uint64_t made_ = 0;
  std::vector<Animator*> playing_;
  // playing_ split in two: the ones advanced (in the order they were made) and the ones at rest
  // (in no order: each only adds the frame's time). At rest stays at rest until a parameter
  // changes, the controller path does, or the object comes into play again, and each of those
  // wakes it where it happens (Animator's setters, ControllerPath, setPlaying); nothing else
  // moves what the rest depends on (the state, its clip, the controller read), as only advance
  // does. So a frame looks at none of them: it only adds its time.
  std::vector<Animator*> moving_;
  std::vector<Animator*> resting_;
  std::map<std::string, std::unique_ptr<AnimController>> cache_;  // null entry: failed to load
};

}  // namespace of
