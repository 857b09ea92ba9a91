#pragma once
// World: the live scene, its objects and the services components reach (time, store,
// log, random, input), and the frame loop that calls every hook in its fixed order:
//   1 input (systems' beginFrame: UI clicks)   2 physics steps   3 start hooks
//   4 frame ticks   5 end of frame: destroys, delayed destroys, a requested scene load
// Rendering happens outside, after frame().
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/audio/audio_mix.h"
#include "platform/core/build_list.h"
#include "platform/core/input.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/scene_errors.h"
#include "platform/core/scene_object.h"
#include "platform/core/store.h"
#include "platform/core/system.h"
#include "platform/core/time.h"

namespace of {

class SceneFile;

class World {
 public:
  explicit World(const Registry& registry);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- services
  const Registry& registry() const { return registry_; }
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  Store& store() { return *store_; }
  void useStore(Store& s) { store_ = &s; }
  Input& input() { return input_; }
  AudioMix& audioMix() { return audioMix_; }
  void setTimeScale(float s) { time_.timeScale = s < 0 ? 0 : s; }

  // ---- systems (physics, UI, audio)
  void addSystem(std::unique_ptr<System> s) { systems_.push_back(std::move(s)); }
  template <class S>
  S* system() const {
    for (auto& s : systems_)
      if (auto* p = dynamic_cast<S*>(s.get())) return p;
    return nullptr;
  }

  // ---- objects
  SceneObject& createObject(const std::string& name, SceneObject* parent = nullptr);
  SceneObject* find(ObjectId id) const;
  // Objects released so far (destroyed, their slots freed): references keep what they found
  // while this stands still.
  const uint64_t& releasedObjects() const { return released_; }
  // "/A/B/C" from the scene root; nullptr when missing.
  SceneObject* findPath(const std::string& path) const;
  std::vector<SceneObject*> findActiveWithTag(const std::string& tag) const;
  const std::vector<SceneObject*>& roots() const { return roots_; }
  // Every live object, depth first in scene order.
  const std::vector<SceneObject*>& sceneOrder();
  // The objects of sceneOrder() holding a T (getComponent<T>() finds one), in that order; listed
  // again only after the order was made again or a component was added anywhere, so a caller
  // that looks at the few objects with some component each frame does not walk the scene.
  template <class T>
  const std::vector<SceneObject*>& objectsWith();
  // Removes the object (and its children) at the end of this frame, or after delay seconds of scaled time.
  void destroy(SceneObject& o, float delaySeconds = 0.0f);
  template <class T>
  T& addComponent(SceneObject& o) {
    return static_cast<T&>(addComponentOfType(o, typeFor(typeid(T))));
  }
  Component& addComponentOfType(SceneObject& o, const ComponentType& type);
  const ComponentType& typeFor(std::type_index t) const;
  // Calls a public void() operation by name; false (and a log line) when there is none.
  bool callOperation(Component& c, const std::string& operation);

  // ---- scenes
  void setBuildList(BuildList list) { build_ = std::move(list); }
  const BuildList& buildList() const { return build_; }
  // Loads immediately (start-up, tests). Returns the errors; on errors the current scene stays.
  SceneErrors loadSceneNow(int index);
  SceneErrors loadSceneNow(const std::string& name);
  SceneErrors loadSceneFromJson(const std::string& json, const std::string& label = "<inline>");
  SceneErrors loadSceneFromFile(const std::string& path, int index = -1, const std::string& name = "");
  // Replaces the current scene at the end of this frame.
  void requestLoad(int index);
  void requestLoad(const std::string& name);
  int activeSceneIndex() const { return sceneIndex_; }
  const std::string& activeSceneName() const { return sceneName_; }
  uint64_t scenesLoaded() const { return scenesLoaded_; }

  // ---- frame
  void frame(float realDeltaSeconds);
  void quit() { quit_ = true; }
  bool quitRequested() const { return quit_; }
  // Called after each scene load and when the frame ends (the app flushes the store there).
  std::function<void(World&)> onSceneLoaded;

  // Internal: activity changes notify components and systems.
  void activeChanged(SceneObject& o);
  // Internal: a component left its ticks or came back to them (Component::setTicking).
  void tickingChanged(bool resumed);
  // Internal: the component is back on its ticks at the next frame with a press (Component::waitForPress).
  void waitForPress(Component& c);
  // Internal: the component is back on its ticks at the next activity set or release (Component::waitForActivity).
  void waitForActivity(Component& c);
  // Internal: the component is back on its ticks at the next stir (Component::waitForChange).
  void waitForChange(Component& c);
  // Something that a component waiting for a change may read has changed: a flag that rules
  // read raised (a hazard struck, the walls' flag), a reference bound or cleared, an animator's
  // controller read. Those waiting are back on their ticks at once.
  void stir() {
    if (!changeWaiters_.empty()) wakeChangeWaiters();
  }
  // Internal: an object's own activity was set to a new value (a stir as well).
  void activitySet() {
    if (!activityWaiters_.empty()) wakeActivityWaiters();
    stir();
  }
  void markOrderDirty() { orderDirty_ = true; }
  // A component was added or an object came into play: the next start pass has work.
  void markStartPending() { startPending_ = true; }
  // Internal: an object in play has a component that has not started (one was added, or it came
  // into play): the next start pass visits it.
  void noteStartDue(SceneObject& o);

 private:
  friend class SceneObject;
  friend class SceneBuilder;
  struct Slot {
    std::unique_ptr<SceneObject> object;
    uint32_t generation = 1;
  };
  struct PendingLoad {
    int index = -1;
    std::string name;
    bool byName = false;
  };

  SceneObject& allocate(const std::string& name);
  void release(SceneObject& o);
  void runStartHooks();
  void wakePressWaiters();
  void wakeActivityWaiters();
  void wakeChangeWaiters();
  void runTicks();
  void endOfFrame();
  void destroyNow(SceneObject& o);
  void replaceScene(std::vector<SceneObject*> newRoots, int index, const std::string& name);
  SceneErrors loadEntry(const BuildEntry& e, int index);
  void rebuildOrder();

  const Registry& registry_;
  Time time_;
  Log log_;
  Random random_;
  Store ownStore_;
  Store* store_ = &ownStore_;
  Input input_;
  AudioMix audioMix_;
  BuildList build_;
  std::vector<std::unique_ptr<System>> systems_;

  std::vector<Slot> slots_;
  uint64_t released_ = 0;
  std::vector<uint32_t> freeSlots_;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> order_;
  std::vector<SceneObject*> tickScratch_;
  bool orderDirty_ = true;
  // Moves each time the order is made again or a component is added: while it stands still,
  // the same objects lie in the same order holding the same components (none is ever removed
  // from a live object).
  uint64_t layoutChanges_ = 0;
  struct ObjectsWith {
    std::type_index type;
    uint64_t listedAt;
    std::vector<SceneObject*> objects;
  };
  std::vector<ObjectsWith> objectsWith_;
  // The components with a frame tick, in scene order, each with its object; made again when the
  // order changes or a component is added.
  struct Tick {
    SceneObject* object;
    Component* component;
  };
  std::vector<Tick> tickList_;
  bool tickListDirty_ = true;
  // The places in tickList_ of the components that would tick now (object in play, started,
  // ticking), so a frame visits only them; made again after any change to those.
  struct LiveTick {
    SceneObject* object;
    Component* component;
    uint32_t at;  // its place in tickList_
  };
  std::vector<LiveTick> tickLive_;
  bool tickLiveDirty_ = true;
  // Set while the tick pass runs; grown when something came into play or back to its ticks
  // during it (from there the pass reads tickList_ whole, as a later entry may now tick).
  bool inTicks_ = false;
  bool tickLiveGrew_ = false;
  // The components waiting for a press or an activity set, by object and slot (an object gone
  // by then is skipped).
  struct Waiter {
    ObjectId object;
    int slot;
  };
  std::vector<Waiter> pressWaiters_;
  std::vector<Waiter> activityWaiters_;
  std::vector<Waiter> changeWaiters_;
  // The component a waiter names; nullptr once its object is gone.
  Component* waiting(const Waiter& w);
  // Brings back each waiter still there, clearing the flag it waited under, and empties the list.
  void wakeWaiters(std::vector<Waiter>& waiters, bool Component::*waits);
  // False once a start pass has run and nothing since could have a start hook due: only a new
  // component or an object coming into play makes one due, so a steady frame skips the walk.
  bool startPending_ = true;
  // The objects noted since the last pass (noteStartDue), each once. A start pass visits, in
  // scene order, only those of them in play, instead of the whole scene: every object in play
  // with a component not started was noted when it was added or came into play. After a scene
  // is loaded (its objects came into play without notes) the pass walks the whole scene.
  std::vector<ObjectId> startDue_;
  bool startWalkAll_ = true;
  // Orders made so far (each object keeps the one it was placed in), and while a pass runs the
  // order it walks and the place it has reached there; a note during the pass for an object
  // ahead of that place (or after the order was made again) has the pass walk the rest whole.
  uint64_t ordersMade_ = 0;
  bool inStartPass_ = false;
  uint64_t startOrder_ = 0;
  uint32_t startAt_ = 0;
  bool startPassGrew_ = false;
  struct DueStart {
    uint32_t at;
    SceneObject* object;
  };
  std::vector<DueStart> dueScratch_;
  std::vector<ObjectId> dueKept_;
  // Starts the components of o not started yet, in their order, while o stays in play.
  void startComponents(SceneObject& o);

  std::vector<ObjectId> destroyQueue_;
  struct Delayed {
    ObjectId id;
    double due;
  };
  std::vector<Delayed> delayed_;
  std::optional<PendingLoad> pendingLoad_;
  int sceneIndex_ = -1;
  std::string sceneName_;
  uint64_t scenesLoaded_ = 0;
  bool quit_ = false;
  bool inFrame_ = false;
};

template <class T>
const std::vector<SceneObject*>& World::objectsWith() {
  const std::vector<SceneObject*>& order = sceneOrder();
  const std::type_index type(typeid(T));
  ObjectsWith* list = nullptr;
  for (ObjectsWith& l : objectsWith_)
    if (l.type == type) list = &l;
  if (!list) list = &objectsWith_.emplace_back(ObjectsWith{type, layoutChanges_ - 1, {}});
  if (list->listedAt != layoutChanges_) {
    list->objects.clear();
    for (SceneObject* o : order)
      if (o->getComponent<T>()) list->objects.push_back(o);
    list->listedAt = layoutChanges_;
  }
  return list->objects;
}

// Inline: every reference's get() comes through here.
inline SceneObject* World::find(ObjectId id) const {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.index];
  if (s.generation != id.generation || !s.object) return nullptr;
  return s.object.get();
}

}  // namespace of
