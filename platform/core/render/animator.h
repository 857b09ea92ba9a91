#pragma once
// Animation state machine: named boolean and integer parameters, set by components every
// frame. The controller file (scenes/anim/*.json) holds states, clips and transitions;
// the animation layer evaluates them and exposes the current pose for drawing.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/component.h"

namespace of {

class AnimationSystem;

// What the current clip does to its object this frame; drawing multiplies these in.
struct AnimPose {
  Color tint{1, 1, 1, 1};
  Vec3 offset{};        // world units added to the position
  Vec3 scale{1, 1, 1};  // multiplied into the scale
  float rotation = 0;   // degrees about z
};

class Animator final : public Component {
 public:
  std::string controller;  // file under the scenes folder, e.g. "anim/target.json"

  void setBool(const std::string& name, bool v);
  void setInteger(const std::string& name, int32_t v);
  bool getBool(const std::string& name) const;
  int32_t getInteger(const std::string& name) const;
  bool hasParameter(const std::string& name) const;

  // Shown again after being hidden, the object plays from the initial state afresh (its
  // parameters kept), so an effect that plays when shown plays again each time it is shown.
  void onActiveChanged(bool active) override;

  // Filled by the animation layer.
  std::map<std::string, int32_t> parameters;  // bools are 0 or 1
  std::string state;
  float stateTime = 0;
  AnimPose pose;
  bool controllerLoaded = false;
  std::map<std::string, bool> declared;  // parameter name -> is bool; from the controller
  std::map<std::string, bool> warned;
  const void* resolved = nullptr;  // the animation layer's controller for `controller`, once read
  std::string resolvedPath;
  // `state` as the controller's state index and its clip, kept by the animation layer
  // while `resolved` stays the same controller (-1 / nullptr: look it up by name).
  int stateIndex = -1;
  const void* stateClip = nullptr;
  // Counts the sets that changed a parameter's value (components set them every frame, mostly
  // to what they already were).
  uint32_t parameterChanges = 0;
  // The last look for a transition out of quietState found none, with these parameters and
  // with the clip finished or not as quietFinished says: until one of those changes, a look
  // would find none again (-1: look).
  int quietState = -1;
  uint32_t quietChanges = 0;
  bool quietFinished = false;
  // The clip and the time in it that `pose` was sampled at (a clip played once rests at its end).
  const void* posedClip = nullptr;
  float posedAt = 0;
  // At rest in restingState while parameterChanges stays restingChanges: the clip has finished
  // and its pose can no longer move, and no transition leaves with these parameters, so a frame
  // only adds to stateTime (-1: not at rest).
  int restingState = -1;
  uint32_t restingChanges = 0;

  void awake() override;
  void onDestroy() override;

  BOOST_DESCRIBE_CLASS(Animator, (Component), (controller), (), ())

 private:
  friend class AnimationSystem;
  AnimationSystem* system_ = nullptr;
  uint64_t madeAt_ = 0;   // the animation layer's count when it was made: its place in a frame
  bool playing_ = false;  // listed among the animators a frame advances
  bool resting_ = false;  // of those, listed among the ones at rest
};

}  // namespace of
