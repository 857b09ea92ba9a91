#include "platform/core/render/animator.h"

#include <cstring>

#include "platform/core/anim/animation_system.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace of {

namespace {
// A controller declares a handful of parameters, set by name every frame: for so few, a scan
// that compares lengths first finds one sooner than the tree's ordered compares.
template <class Map>
auto findParameter(Map& params, const std::string& name) {
  if (params.size() > 4) return params.find(name);
  for (auto it = params.begin(); it != params.end(); ++it)
    if (it->first.size() == name.size() && std::memcmp(it->first.data(), name.data(), name.size()) == 0) return it;
  return params.end();
}
}  // namespace

ControllerPath& ControllerPath::operator=(std::string path) {
  if (path == path_) return *this;
  path_ = std::move(path);
  if (owner_->system_) owner_->system_->wake(owner_);
  return *this;
}

void Animator::parameterChanged() {
  ++parameterChanges;
  if (system_) system_->wake(this);
}

void Animator::awake() {
  if (auto* s = world().system<AnimationSystem>()) {
    s->add(this);
    // Its controller is read now, with the scene, rather than in the frame it first plays.
    if (!controller.empty()) s->controller(world(), controller);
  }
}

void Animator::onDestroy() {
  if (system_) system_->remove(this);
}

void Animator::onActiveChanged(bool active) {
  if (active) controllerLoaded = false;
  if (system_) system_->setPlaying(this, active);
}

bool Animator::hasParameter(const std::string& name) const {
  return !controllerLoaded || declared.count(name) > 0;
}

void Animator::setBool(const std::string& name, bool v) {
  // Once the controller is read, the parameters are exactly the declared ones: one lookup.
  if (controllerLoaded)
    if (auto it = findParameter(parameters, name); it != parameters.end()) {
      int32_t now = v ? 1 : 0;
      if (it->second != now) {
        it->second = now;
        parameterChanged();
      }
      return;
    }
  if (!hasParameter(name)) {
    if (!warned[name]) log(gameObject().path() + ": animator has no parameter \"" + name + "\"");
    warned[name] = true;
    return;
  }
  parameters[name] = v ? 1 : 0;
  parameterChanged();
}

void Animator::setInteger(const std::string& name, int32_t v) {
  // Once the controller is read, the parameters are exactly the declared ones: one lookup.
  if (controllerLoaded)
    if (auto it = findParameter(parameters, name); it != parameters.end()) {
      if (it->second != v) {
        it->second = v;
        parameterChanged();
      }
      return;
    }
  if (!hasParameter(name)) {
    if (!warned[name]) log(gameObject().path() + ": animator has no parameter \"" + name + "\"");
    warned[name] = true;
    return;
  }
  parameters[name] = v;
  parameterChanged();
}

bool Animator::getBool(const std::string& name) const {
  auto it = findParameter(parameters, name);
  return it != parameters.end() && it->second != 0;
}

int32_t Animator::getInteger(const std::string& name) const {
  auto it = findParameter(parameters, name);
  return it == parameters.end() ? 0 : it->second;
}

}  // namespace of
