#pragma once
// Animation state machine: named boolean and integer parameters, set by components every
// frame. The controller file (scenes/anim/*.json) holds states, clips and transitions;
// the animation layer evaluates them and exposes the current pose for drawing.
#include <cstdint>
#include <map>
#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect_values.h"

namespace of {

class AnimationSystem;
class Animator;

// The controller file of an animator, e.g. "anim/target.json" (under the scenes folder). It is
// set only by assignment, the scene file's reading included, and a new path tells its animator:
// one at rest plays again, so the animation layer never looks at the paths of those at rest.
class ControllerPath {
 public:
  explicit ControllerPath(Animator& owner) : owner_(&owner) {}
  ControllerPath(const ControllerPath&) = delete;
  ControllerPath& operator=(const ControllerPath& other) { return *this = other.path_; }
  ControllerPath& operator=(std::string path);
  const std::string& str() const { return path_; }
  operator const std::string&() const { return path_; }
  bool empty() const { return path_.empty(); }
  friend bool operator==(const ControllerPath& a, const std::string& b) { return a.path_ == b; }

 private:
  Animator* owner_;
  std::string path_;
};

inline bool readValue(ControllerPath& out, const nlohmann::json& j, ValueReader& r) {
  std::string path;
  if (!readValue(path, j, r)) return false;
  out = std::move(path);
  return true;
}
inline nlohmann::json writeValue(const ControllerPath& p) { return p.str(); }

// What the current clip does to its object this frame; drawing multiplies these in.
struct AnimPose {
  Color tint{1, 1, 1, 1};
  Vec3 offset{};        // world units added to the position
  Vec3 scale{1, 1, 1};  // multiplied into the scale
  float rotation = 0;   // degrees about z
};

class Animator final : public Component {
 public:
  ControllerPath controller{*this};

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
  friend class ControllerPath;
  // A parameter's value changed: one at rest has a transition to look for again.
  void parameterChanged();
  AnimationSystem* system_ = nullptr;
  uint64_t madeAt_ = 0;   // the animation layer's count when it was made: its place in a frame
  bool playing_ = false;  // listed among the animators a frame advances
  bool resting_ = false;  // of those, listed among the ones at rest
};

}  // namespace of
