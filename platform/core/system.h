#pragma once
// A runtime system (physics, UI input, audio) hooked into the frame at fixed points.
namespace of {

class World;
class SceneObject;

class System {
 public:
  virtual ~System() = default;
  virtual void beginFrame(World&) {}            // after input is read: UI clicks
  virtual void fixedStep(World&, float) {}      // one physics step
  virtual void afterPhysics(World&) {}          // once per frame after the steps
  virtual void endFrame(World&) {}              // after destroys and scene loads
  virtual void onObjectDestroyed(SceneObject&) {}
  virtual void onSceneLoaded(World&) {}
};

}  // namespace of
