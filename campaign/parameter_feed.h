#pragma once
// ParameterFeed: one animation parameter that a component sets every frame. The animator's
// parameter only changes when the value does, so a frame that would set the same value again
// on the same, already read controller makes no lookup at all. The value is set again
// whenever anything could have made the animator's copy differ: another animator, a value
// set before its controller was read, a controller read afresh (the object shown again) or
// swapped. Each parameter has one component feeding it, so nothing else writes the copy.
#include <cstdint>
#include <string>

#include "platform/core/render/animator.h"

namespace of {

class ParameterFeed {
 public:
  explicit ParameterFeed(std::string name) : name_(std::move(name)) {}

  void setBool(Animator& a, bool v) { feed(a, v ? 1 : 0, true); }
  void setInteger(Animator& a, int32_t v) { feed(a, v, false); }
  const std::string& name() const { return name_; }
  // Feeding v to a now would set nothing: the same value on the same animator, whose controller
  // was read before the last feed and is still the one read. It stays so until the animator's
  // object is shown again (its controller read afresh) or its controller is swapped.
  bool wouldSkip(const Animator& a, int32_t v) const {
    return &a == to_ && v == last_ && a.controllerLoaded && loadedAtLast_ && a.resolved == controllerAtLast_;
  }

 private:
  void feed(Animator& a, int32_t v, bool isBool) {
    if (wouldSkip(a, v)) return;
    if (isBool) a.setBool(name_, v != 0);
    else a.setInteger(name_, v);
    to_ = &a;
    last_ = v;
    loadedAtLast_ = a.controllerLoaded;
    controllerAtLast_ = a.resolved;
  }

  std::string name_;
  const Animator* to_ = nullptr;
  int32_t last_ = 0;
  bool loadedAtLast_ = false;
  const void* controllerAtLast_ = nullptr;
};

}  // namespace of
