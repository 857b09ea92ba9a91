#include "platform/core/world.h"

#include <algorithm>

#include "platform/core/scene_builder.h"

namespace of {

World::World(const Registry& registry) : registry_(registry) {}

World::~World() {
  // Tear down without hooks into a half-destroyed world: destruction hooks first, then memory.
  for (auto* r : std::vector<SceneObject*>(roots_)) destroyNow(*r);
  roots_.clear();
}

SceneObject& World::allocate(const std::string& name) {
  uint32_t index;
  if (!freeSlots_.empty()) {
    index = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  Slot& s = slots_[index];
  s.object = std::make_unique<SceneObject>(*this, ObjectId{index, s.generation}, name);
  return *s.object;
}

void World::release(SceneObject& o) {
  uint32_t index = o.id().index;
  Slot& s = slots_[index];
  ++released_;
  s.object.reset();
  activitySet();  // what a waiting component looks at may be gone
  if (++s.generation == 0) s.generation = 1;
  freeSlots_.push_back(index);
}

SceneObject& World::createObject(const std::string& name, SceneObject* parent) {
  SceneObject& o = allocate(name);
  if (parent) {
    o.parent_ = parent;
    parent->children_.push_back(&o);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    roots_.push_back(&o);
  }
  orderDirty_ = true;
  return o;
}

SceneObject* World::findPath(const std::string& path) const {
  size_t pos = 0;
  if (!path.empty() && path[0] == '/') pos = 1;
  const std::vector<SceneObject*>* level = &roots_;
  SceneObject* cur = nullptr;
  while (pos <= path.size()) {
    size_t next = path.find('/', pos);
    std::string part = path.substr(pos, next == std::string::npos ? std::string::npos : next - pos);
    SceneObject* hit = nullptr;
    for (auto* o : *level)
      if (o->name() == part && !o->staged()) {
        hit = o;
        break;
      }
    if (!hit) return nullptr;
    cur = hit;
    level = &hit->children();
    if (next == std::string::npos) break;
    pos = next + 1;
  }
  return cur;
}

std::vector<SceneObject*> World::findActiveWithTag(const std::string& tag) const {
  // A walk of the tree in scene order; it never touches order_, so it is safe during ticks.
  std::vector<SceneObject*> out;
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (o->staged() || !o->activeInHierarchy()) continue;
    if (o->tag() == tag) out.push_back(o);  // until the frame ends, a destroyed object is still there
    for (auto it = o->children().rbegin(); it != o->children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

const std::vector<SceneObject*>& World::sceneOrder() {
  if (orderDirty_) rebuildOrder();
  return order_;
}

void World::rebuildOrder() {
  order_.clear();
  std::vector<SceneObject*> stack(roots_.rbegin(), roots_.rend());
  ++ordersMade_;
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    o->orderIndex_ = static_cast<uint32_t>(order_.size());
    o->orderedAt_ = ordersMade_;
    order_.push_back(o);
    for (auto it = o->children_.rbegin(); it != o->children_.rend(); ++it) stack.push_back(*it);
  }
  orderDirty_ = false;
  ++layoutChanges_;
  tickListDirty_ = true;  // made from the order
}

void World::destroy(SceneObject& o, float delaySeconds) {
  if (delaySeconds > 0) {
    delayed_.push_back({o.id(), time_.time + static_cast<double>(delaySeconds)});
    return;
  }
  if (o.destroyRequested_) return;
  o.destroyRequested_ = true;
  destroyQueue_.push_back(o.id());
}

const ComponentType& World::typeFor(std::type_index t) const {
  const ComponentType* ct = registry_.find(t);
  if (!ct) throw std::logic_error(std::string("component type not registered: ") + t.name());
  return *ct;
}

Component& World::addComponentOfType(SceneObject& o, const ComponentType& type) {
  return o.addComponent(registry_.create(type, this), &type);
}

bool World::callOperation(Component& c, const std::string& operation) {
  const ComponentType* t = registry_.find(typeid(c));
  if (t) {
    auto it = t->operations.find(operation);
    if (it != t->operations.end()) {
      it->second(c);
      return true;
    }
  }
  log_.error(std::string(c.typeName()) + " has no operation \"" + operation + "\"");
  return false;
}

void World::activeChanged(SceneObject& o) {
  // The tick pass's live list is made again; something coming into play during the pass can
  // tick in it still (see runTicks).
  tickLiveDirty_ = true;
  if (inTicks_ && o.activeInHierarchy_) tickLiveGrew_ = true;
  // Only a component that has never started gives the start pass work: an object switched back
  // on whose components all started before costs no pass over the scene.
  for (auto& c : o.components_) {
    if (o.activeInHierarchy_ && !c->started_) {
      startPending_ = true;
      noteStartDue(o);
    }
    c->onActiveChanged(o.activeInHierarchy_);
  }
}

void World::tickingChanged(bool resumed) {
  tickLiveDirty_ = true;
  if (inTicks_ && resumed) tickLiveGrew_ = true;
}

void World::waitForPress(Component& c) { pressWaiters_.push_back({c.gameObject().id(), c.slot()}); }

void World::waitForActivity(Component& c) { activityWaiters_.push_back({c.gameObject().id(), c.slot()}); }

void World::waitForChange(Component& c) { changeWaiters_.push_back({c.gameObject().id(), c.slot()}); }

Component* World::waiting(const Waiter& w) {
  SceneObject* o = find(w.object);
  if (!o || w.slot < 0 || static_cast<size_t>(w.slot) >= o->components_.size()) return nullptr;
  return o->components_[static_cast<size_t>(w.slot)].get();
}

// Nothing in these adds to the lists: a component asks to wait again only from its own tick.
void World::wakeWaiters(std::vector<Waiter>& waiters, bool Component::*waits) {
  for (const Waiter& w : waiters)
    if (Component* c = waiting(w)) {
      c->*waits = false;
      c->setTicking(true);
    }
  waiters.clear();
}

void World::wakePressWaiters() { wakeWaiters(pressWaiters_, &Component::waitsForPress_); }

void World::wakeActivityWaiters() { wakeWaiters(activityWaiters_, &Component::waitsForActivity_); }

void World::wakeChangeWaiters() { wakeWaiters(changeWaiters_, &Component::waitsForChange_); }

void World::destroyNow(SceneObject& o) {
  // Children first, so a parent's destruction hook still sees a consistent tree above it.
  for (auto* ch : std::vector<SceneObject*>(o.children_)) destroyNow(*ch);
  for (auto& c : o.components_) c->onDestroy();
  for (auto& s : systems_) s->onObjectDestroyed(o);
  if (o.parent_) {
    if (o.poseListeners_ != 0 || o.scaleListeners_ != 0)
      o.parent_->countListeners(-o.poseListeners_, -o.scaleListeners_);
    auto& sib = o.parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &o), sib.end());
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &o), roots_.end());
  }
  orderDirty_ = true;
  release(o);
}

void World::noteStartDue(SceneObject& o) {
  if (!o.startListed_) {
    o.startListed_ = true;
    startDue_.push_back(o.id());
  }
  // Ahead of where the pass is, in the order it walks: the whole walk would start it in this pass.
  if (inStartPass_ && (ordersMade_ != startOrder_ || (o.orderedAt_ == startOrder_ && o.orderIndex_ > startAt_)))
    startPassGrew_ = true;
}

void World::startComponents(SceneObject& o) {
  if (!o.activeInHierarchy_) return;
  for (size_t k = 0; k < o.components_.size(); ++k) {
    Component& c = *o.components_[k];
    if (c.started_) continue;
    c.started_ = true;
    if (c.ticks_) tickLiveDirty_ = true;
    c.start();
    if (!o.activeInHierarchy_) break;
  }
}

void World::runStartHooks() {
  if (!startPending_) return;
  startPending_ = false;  // set again by whatever this pass adds or brings into play
  // A snapshot: a start hook may create objects, which start next frame.
  tickScratch_ = sceneOrder();
  const auto& order = tickScratch_;
  startOrder_ = ordersMade_;
  // The noted objects of this order in play, in scene order. One made since the order was made
  // is kept for the next pass (the whole walk would not reach it either); one out of play is
  // noted again when it comes into play.
  dueScratch_.clear();
  dueKept_.clear();
  for (ObjectId id : startDue_) {
    SceneObject* o = find(id);
    if (!o) continue;
    if (o->orderedAt_ != startOrder_) {
      dueKept_.push_back(id);
      continue;
    }
    o->startListed_ = false;
    if (o->activeInHierarchy_) dueScratch_.push_back({o->orderIndex_, o});
  }
  startDue_.swap(dueKept_);
  size_t walkFrom = 0;
  if (!startWalkAll_) {
    std::sort(dueScratch_.begin(), dueScratch_.end(), [](const DueStart& a, const DueStart& b) { return a.at < b.at; });
    inStartPass_ = true;
    startPassGrew_ = false;
    walkFrom = order.size();
    for (const DueStart& d : dueScratch_) {
      startAt_ = d.at;
      startComponents(*d.object);
      if (startPassGrew_) {
        walkFrom = d.at + 1;
        break;
      }
    }
    inStartPass_ = false;
  }
  startWalkAll_ = false;
  for (size_t i = walkFrom; i < order.size(); ++i) startComponents(*order[i]);
}

void World::runTicks() {
  // A snapshot: objects created during ticks join next frame (a component added during them has
  // not started, so it is skipped this frame either way).
  if (orderDirty_ || tickListDirty_) {
    const std::vector<SceneObject*>& order = sceneOrder();
    tickList_.clear();
    for (SceneObject* o : order)
      for (auto& c : o->components_)
        if (c->ticks_) tickList_.push_back({o, c.get()});
    tickListDirty_ = false;
    tickLiveDirty_ = true;
  }
  if (tickLiveDirty_) {
    tickLive_.clear();
    for (size_t i = 0; i < tickList_.size(); ++i) {
      const Tick& t = tickList_[i];
      if (t.object->activeInHierarchy_ && t.component->started_ && !t.component->tickingOff_)
        tickLive_.push_back({t.object, t.component, static_cast<uint32_t>(i)});
    }
    tickLiveDirty_ = false;
  }
  // Activity and ticking are read afresh for each component: a tick can switch its own object
  // (or a later one) off, and destroyed objects live until the frame ends. A component that was
  // not live when the pass began can tick in it only once something came into play or back to
  // its ticks; from then on the rest of the whole list is read.
  inTicks_ = true;
  tickLiveGrew_ = false;
  size_t next = tickList_.size();
  for (const LiveTick& t : tickLive_) {
    if (!t.object->activeInHierarchy_ || t.component->tickingOff_) continue;
    t.component->update();
    if (tickLiveGrew_) {
      next = t.at + 1;
      break;
    }
  }
  if (tickLiveGrew_) {
    for (size_t i = next; i < tickList_.size(); ++i) {
      const Tick& t = tickList_[i];
      if (!t.object->activeInHierarchy_ || t.component->tickingOff_) continue;
      if (!t.component->started_) continue;  // activated during this frame's ticks: starts next frame
      t.component->update();
    }
  }
  inTicks_ = false;
}

void World::endOfFrame() {
  // Due delayed destroys join this frame's queue.
  for (size_t i = 0; i < delayed_.size();) {
    if (time_.time + 1e-6 >= delayed_[i].due) {
      if (SceneObject* o = find(delayed_[i].id)) destroy(*o);
      delayed_[i] = delayed_.back();
      delayed_.pop_back();
    } else {
      ++i;
    }
  }
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue)
      if (SceneObject* o = find(id)) destroyNow(*o);
  }
  if (pendingLoad_) {
    PendingLoad p = *pendingLoad_;
    pendingLoad_.reset();
    SceneErrors errs = p.byName ? loadSceneNow(p.name) : loadSceneNow(p.index);
    (void)errs;  // reported by loadSceneNow
  }
}

// A negative index is a bad index, not a request by name: it is reported as such.
void World::requestLoad(int index) { pendingLoad_ = PendingLoad{index, {}, false}; }

void World::requestLoad(const std::string& name) { pendingLoad_ = PendingLoad{-1, name, true}; }

static void report(Log& log, const SceneErrors& errs) {
  for (auto& e : errs) log.error(e.text());
}

SceneErrors World::loadSceneNow(int index) {
  const BuildEntry* e = build_.at(index);
  if (!e) {
    SceneErrors errs{{"build.json", "", "", "", "",
                      "scene index " + std::to_string(index) + (index < 0 ? " is negative" : " is past the end of the build list") +
                          " (" + std::to_string(build_.entries.size()) + " scenes); staying in the current scene"}};
    report(log_, errs);
    return errs;
  }
  return loadEntry(*e, index);
}

SceneErrors World::loadSceneNow(const std::string& name) {
  const BuildEntry* e = build_.named(name);
  if (!e) {
    SceneErrors errs{{"build.json", "", "", "", "",
                      "no scene named \"" + name + "\" in the build list; staying in the current scene"}};
    report(log_, errs);
    return errs;
  }
  return loadEntry(*e, e->index);
}

SceneErrors World::loadEntry(const BuildEntry& e, int index) {
  return loadSceneFromFile(build_.pathOf(e).string(), index, e.name);
}

SceneErrors World::loadSceneFromFile(const std::string& path, int index, const std::string& name) {
  SceneBuilder b(*this, build_.root);
  auto roots = b.buildFile(path);
  if (hasErrors(b.errors())) {
    report(log_, b.errors());
    b.discard();
    return b.errors();
  }
  replaceScene(std::move(roots), index, name);
  return b.errors();
}

SceneErrors World::loadSceneFromJson(const std::string& json, const std::string& label) {
  SceneBuilder b(*this, build_.root);
  auto roots = b.buildJson(json, label);
  if (hasErrors(b.errors())) {
    report(log_, b.errors());
    b.discard();
    return b.errors();
  }
  replaceScene(std::move(roots), -1, label);
  return b.errors();
}

void World::replaceScene(std::vector<SceneObject*> newRoots, int index, const std::string& name) {
  // The old scene goes first, destruction hooks and all; only survivors stay.
  for (auto* r : std::vector<SceneObject*>(roots_))
    if (!r->survivesLoad()) destroyNow(*r);
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [&](const Delayed& d) { return !find(d.id); }),
                 delayed_.end());
  time_.accumulator = 0;
  for (auto* r : newRoots) roots_.push_back(r);
  orderDirty_ = true;
  sceneIndex_ = index;
  sceneName_ = name;
  ++scenesLoaded_;
  startPending_ = true;
  startWalkAll_ = true;  // its objects came into play without notes
  // Unstage in scene order, then creation hooks in scene order.
  auto& order = sceneOrder();
  std::vector<SceneObject*> fresh;
  for (auto* o : order)
    if (o->staged_) fresh.push_back(o);
  for (auto* o : fresh) {
    o->staged_ = false;
    o->activeInHierarchy_ = o->activeSelf_ && (!o->parent_ || o->parent_->activeInHierarchy_);
  }
  for (auto* o : fresh)
    for (size_t k = 0; k < o->components_.size(); ++k) o->components_[k]->awake();
  for (auto* o : fresh)
    if (o->activeInHierarchy_)
      for (auto& c : o->components_) c->onActiveChanged(true);
  for (auto& s : systems_) s->onSceneLoaded(*this);
  if (onSceneLoaded) onSceneLoaded(*this);
}

void World::frame(float realDelta) {
  if (realDelta < 0) realDelta = 0;
  if (realDelta > time_.maxDelta) realDelta = time_.maxDelta;
  time_.unscaledDelta = realDelta;
  time_.delta = realDelta * time_.timeScale;
  time_.time += time_.delta;
  time_.unscaledTime += realDelta;
  ++time_.frameCount;

  // 1. Input has been applied by the caller (input().beginFrame); systems turn it into UI clicks.
  for (auto& s : systems_) s->beginFrame(*this);

  // 2. Fixed physics steps from the scaled delta.
  time_.accumulator += time_.delta;
  int steps = 0;
  const double step = time_.fixedStep;
  while (time_.accumulator + 1e-9 >= step && steps < time_.maxStepsPerFrame) {
    for (auto& s : systems_) s->fixedStep(*this, time_.fixedStep);
    time_.accumulator -= step;
    ++steps;
  }
  if (steps == time_.maxStepsPerFrame && time_.accumulator > step) time_.accumulator = step;
  if (time_.accumulator < 0) time_.accumulator = 0;
  for (auto& s : systems_) s->afterPhysics(*this);

  // 3 and 4. A finger going down brings back the components that wait for it, before the ticks.
  if (input_.pressed() && !pressWaiters_.empty()) wakePressWaiters();
  runStartHooks();
  runTicks();

  // 5.
  endOfFrame();
  for (auto& s : systems_) s->endFrame(*this);
}

}  // namespace of
