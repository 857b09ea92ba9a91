#pragma once
// Component: game behaviour attached to a scene object, driven by the runtime's hooks.
#include <boost/describe.hpp>
#include <cstddef>
#include <string>

#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace of {

class SceneObject;
class World;
struct ComponentType;

// What a transform notice says moved: the pose (position or rotation of the object or an
// ancestor) or the scale. A scale change can reshape a collider; a pose change cannot.
enum class TransformChange { Pose, Scale };

class Component {
 public:
  virtual ~Component() = default;

  // Hooks, called by the runtime only.
  virtual void awake() {}    // once, when the object is created
  virtual void start() {}    // once, before this component's first tick (when the object is active)
  virtual void update() {}   // every frame while the object is active in the hierarchy
  virtual void onContactBegin(SceneObject& /*other*/) {}
  virtual void onTriggerEnter(SceneObject& /*other*/) {}
  virtual void onDestroy() {}

  // Runtime notifications for platform components (bodies, audio); game code leaves them alone.
  virtual void onActiveChanged(bool /*activeInHierarchy*/) {}
  // Called only for the kinds of change asked for with hearTransform.
  virtual void onTransformSet(TransformChange /*change*/) {}

  SceneObject& gameObject() const { return *object_; }
  World& world() const;
  const char* typeName() const;
  bool started() const { return started_; }
  int slot() const { return slot_; }
  template <class T>
  T* getComponent() const;

  // Which transform notices this component wants (none at first). The tree keeps count of the
  // listeners below each object, so a move is never walked into objects where nobody listens:
  // an orbit turning its kinematic targets tells nobody at all.
  void hearTransform(bool pose, bool scale);
  bool hearsPose() const { return hearsPose_; }
  bool hearsScale() const { return hearsScale_; }

  // A component whose tick would do nothing for a while (it waits for a flag another sets) can
  // leave the frame's ticks and come back: while off, update() is not called and the tick pass
  // does not visit it. Back on during the tick pass, it ticks in the same pass if its place in
  // the scene order is still ahead. Activity and start work as ever.
  void setTicking(bool on);
  bool ticking() const { return !tickingOff_; }
  // Leaves the ticks until a finger next goes down: in the first frame whose input has a press,
  // it is back on its ticks before that frame's tick pass (so it ticks in it, in its place).
  // For a component whose tick does nothing while no pointer is held.
  void waitForPress();
  // Leaves the ticks until an object's own activity is next set to a new value (setActive) or an
  // object is released, and is back on them at once (during the tick pass it ticks in that pass
  // if its place is still ahead). For a component whose tick only looks at whether objects are in
  // play and, finding what it last found, does nothing.
  void waitForActivity();
  // Leaves the ticks until the world is next stirred (World::stir): an object's own activity set
  // to a new value, an object released, a reference bound or cleared, an animator's controller
  // read, or a rule raising a flag that others read (a hazard struck, the walls' flag). Back on
  // them at once, as with waitForActivity. For a component whose tick reads only such things and,
  // finding what it last found, does nothing.
  void waitForChange();

  // Shorthands that every rule uses.
  float deltaTime() const;  // scaled seconds of this frame
  void log(const std::string& line) const;

  BOOST_DESCRIBE_CLASS(Component, (), (), (), ())

 private:
  friend class World;
  friend class SceneObject;
  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  // typeid(*this).hash_code(), taken when added to its object: classes whose hashes differ
  // are different classes, so most type checks are one compare (see getComponent).
  size_t typeHash_ = 0;
  int slot_ = -1;
  bool started_ = false;
  bool hearsPose_ = false;
  bool hearsScale_ = false;
  bool ticks_ = true;  // has a frame tick of its own (classes registered without one: false)
  bool tickingOff_ = false;  // left its ticks (setTicking)
  bool waitsForPress_ = false;     // listed to come back at the next press (waitForPress)
  bool waitsForActivity_ = false;  // listed to come back at the next activity set (waitForActivity)
  bool waitsForChange_ = false;    // listed to come back at the next stir (waitForChange)
};

}  // namespace of
