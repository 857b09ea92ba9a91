#include "platform/core/anim/animation_system.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/json_text.h"
#include "platform/core/render/animator.h"
#include "platform/core/world.h"

namespace of {

namespace {
// The same text, compared inline eight bytes at a time (the last eight may overlap the ones
// before): every frame asks it of each animator in play, whose path has not changed.
bool samePath(const std::string& a, const std::string& b) {
  const size_t n = a.size();
  if (n != b.size()) return false;
  const char* p = a.data();
  const char* q = b.data();
  if (n < 8) {
    for (size_t i = 0; i < n; ++i)
      if (p[i] != q[i]) return false;
    return true;
  }
  auto word = [](const char* s) {
    uint64_t w;
    std::memcpy(&w, s, sizeof w);
    return w;
  };
  for (size_t i = 0; i + 8 < n; i += 8)
    if (word(p + i) != word(q + i)) return false;
  return word(p + n - 8) == word(q + n - 8);
}
}  // namespace

const AnimController* AnimationSystem::controller(World& world, const std::string& path) {
  auto it = cache_.find(path);
  if (it != cache_.end()) return it->second.get();
  std::unique_ptr<AnimController> loaded;
  std::filesystem::path file = world.buildList().root / path;
  std::string label = "scenes/" + path;
  std::string text, why;
  if (path.find("..") != std::string::npos || (!path.empty() && path[0] == '/')) {
    world.log().error(label + ": animation controllers stay inside the scenes folder");
  } else if (why = readDataFile(file, kMaxDataFileBytes, text); !why.empty()) {
    world.log().error(label + ": cannot read the animation controller: it " + why);
  } else {
    std::string error;
    if (auto c = AnimController::parse(text, error)) loaded = std::make_unique<AnimController>(std::move(*c));
    else world.log().error(label + ":" + error);
  }
  return (cache_[path] = std::move(loaded)).get();
}

void AnimationSystem::add(Animator* a) {
  a->madeAt_ = ++made_;
  a->system_ = this;
  setPlaying(a, a->gameObject().activeInHierarchy());
}

void AnimationSystem::remove(Animator* a) { setPlaying(a, false); }

void AnimationSystem::setPlaying(Animator* a, bool playing) {
  if (a->playing_ == playing) {
    // Shown again while listed (an animator added to an object in play): it reads its controller
    // afresh, so it is advanced again.
    if (playing) wake(a);
    return;
  }
  a->playing_ = playing;
  auto byAge = [](const Animator* x, const Animator* y) { return x->madeAt_ < y->madeAt_; };
  auto at = std::lower_bound(playing_.begin(), playing_.end(), a, byAge);
  if (playing) {
    playing_.insert(at, a);
    moving_.insert(std::lower_bound(moving_.begin(), moving_.end(), a, byAge), a);
    return;
  }
  if (at != playing_.end() && *at == a) playing_.erase(at);
  if (a->resting_) {
    a->resting_ = false;
    auto r = std::find(resting_.begin(), resting_.end(), a);
    *r = resting_.back();
    resting_.pop_back();
  } else if (auto m = std::lower_bound(moving_.begin(), moving_.end(), a, byAge); m != moving_.end() && *m == a) {
    moving_.erase(m);
  }
}

void AnimationSystem::wake(Animator* a) {
  if (!a->resting_) return;
  auto byAge = [](const Animator* x, const Animator* y) { return x->madeAt_ < y->madeAt_; };
  a->resting_ = false;
  auto r = std::find(resting_.begin(), resting_.end(), a);
  *r = resting_.back();
  resting_.pop_back();
  moving_.insert(std::lower_bound(moving_.begin(), moving_.end(), a, byAge), a);
}

void AnimationSystem::advance(World& world, Animator& a, float dt) {
  if (a.controller.empty()) return;
  if (!a.resolved || !samePath(a.resolvedPath, a.controller)) {
    const void* was = a.resolved;
    a.resolved = controller(world, a.controller);
    a.resolvedPath = a.controller;
    if (a.resolved != was) world.stir();  // what feeds its parameters looks at the controller read
    a.stateIndex = -1;
    a.stateClip = nullptr;
    a.quietState = -1;
    a.posedClip = nullptr;
    a.restingState = -1;
  }
  const AnimController* c = static_cast<const AnimController*>(a.resolved);
  if (!c) return;
  if (!a.controllerLoaded) {
    // Values set before the controller was read (in start hooks) are kept if declared.
    std::map<std::string, int32_t> params = c->defaults;
    for (auto& [name, v] : a.parameters)
      if (params.count(name)) params[name] = v;
    for (auto& [name, isBool] : c->isBool) a.declared[name] = isBool;
    for (auto& [name, v] : a.parameters)
      if (!params.count(name) && !a.warned[name]) {
        a.warned[name] = true;
        world.log().write(a.gameObject().path() + ": animator has no parameter \"" + name + "\"");
      }
    a.parameters = std::move(params);
    ++a.parameterChanges;
    a.quietState = -1;
    a.state = c->initialState;
    a.stateIndex = -1;
    a.stateTime = 0;
    a.controllerLoaded = true;
    a.restingState = -1;
  } else {
    a.stateTime += dt;
    // At rest (see below), only the time in the state moves until a parameter changes.
    if (a.restingState == a.stateIndex && a.restingChanges == a.parameterChanges && a.stateIndex >= 0) return;
  }
  a.restingState = -1;
  if (a.stateIndex < 0) {
    a.stateIndex = c->stateIndex(a.state);
    a.stateClip = a.stateIndex < 0 ? nullptr : &c->states.find(a.state)->second;
  }
  if (a.stateIndex < 0) {
    // A state the controller does not have (its file was swapped): the slow path, as ever.
    if (const AnimTransition* t = c->next(a.state, a.stateTime, a.parameters)) {
      a.state = t->to;
      a.stateTime = 0;
    }
    auto state = c->states.find(a.state);
    if (state == c->states.end()) {
      // The new file has no such state and no way out of it: start over in its initial state.
      world.log().write(a.gameObject().path() + ": animator's controller " + a.controller.str() + " has no state \"" +
                        a.state + "\"; it starts again in \"" + c->initialState + "\"");
      a.state = c->initialState;
      a.stateTime = 0;
      state = c->states.find(a.state);
      if (state == c->states.end()) return;
    }
    a.pose = state->second.sample(a.stateTime);
    a.quietState = -1;
    a.posedClip = nullptr;
    return;
  }
  const auto* clip = static_cast<const AnimClip*>(a.stateClip);
  // Transitions depend only on the state, the parameters and (for those that wait for the clip)
  // whether the clip has finished; with none of them changed since a look that found nothing,
  // the look is skipped.
  bool finished = clip->finished(a.stateTime);
  if (a.quietState != a.stateIndex || a.quietChanges != a.parameterChanges || a.quietFinished != finished) {
    if (const AnimTransition* t = c->next(a.stateIndex, *clip, a.stateTime, a.parameters)) {
      a.state = t->to;
      a.stateIndex = c->targets[static_cast<size_t>(t - c->transitions.data())];
      a.stateClip = clip = &c->states.find(a.state)->second;
      a.stateTime = 0;
      a.quietState = -1;
    } else {
      a.quietState = a.stateIndex;
      a.quietChanges = a.parameterChanges;
      a.quietFinished = finished;
    }
  }
  if (a.posedClip == clip && clip->still()) {  // posed already, and it never moves
    restIfSettled(a, *clip);
    return;
  }
  float at = clip->clipTime(a.stateTime);
  if (a.posedClip != clip || a.posedAt != at) {
    a.pose = clip->sampleAt(at);
    a.posedClip = clip;
    a.posedAt = at;
  }
  restIfSettled(a, *clip);
}

void AnimationSystem::restIfSettled(Animator& a, const AnimClip& clip) {
  // Settled: the last look found no transition with these parameters after the clip had
  // finished (it stays finished, as the time in the state only grows), and the pose is the one
  // every later frame would give: a clip that never moves, or one played once, resting at its
  // end. Until a parameter changes, a frame would only add to the time in the state.
  if (a.quietState != a.stateIndex || a.quietChanges != a.parameterChanges || !a.quietFinished) return;
  if (a.posedClip != &clip) return;
  if (!clip.still() && (clip.loop || a.posedAt != clip.length)) return;
  a.restingState = a.stateIndex;
  a.restingChanges = a.parameterChanges;
}

void AnimationSystem::endFrame(World& world) {
  float dt = world.time().delta;
  // At rest with the same parameters and controller (whatever changed them has woken it): all
  // advance would do is add the frame's time.
  for (Animator* a : resting_) a->stateTime += dt;
  size_t kept = 0;
  for (size_t i = 0; i < moving_.size(); ++i) {
    Animator& a = *moving_[i];
    advance(world, a, dt);
    // Come to rest: from the next frame on, it only adds its time while the rest holds.
    if (a.restingState >= 0 && a.restingState == a.stateIndex && a.restingChanges == a.parameterChanges &&
        a.controllerLoaded && a.resolved && samePath(a.resolvedPath, a.controller)) {
      a.resting_ = true;
      resting_.push_back(&a);
    } else {
      moving_[kept++] = &a;
    }
  }
  moving_.resize(kept);
}

}  // namespace of
