#pragma once
// Runs every active Animator's state machine once per frame, after the frame ticks (so a
// parameter set in a tick shows in the same frame's pose), by the scaled frame delta.
// Controllers are read once per path and shared.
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
  // Animators join and leave as they are created and destroyed, so a frame walks only them.
  void add(Animator* a) { animators_.push_back(a); }
  void remove(Animator* a);

 private:
  std::vector<Animator*> animators_;
  std::map<std::string, std::unique_ptr<AnimController>> cache_;  // null entry: failed to load
};

}  // namespace of
