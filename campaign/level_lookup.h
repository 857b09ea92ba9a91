#pragma once
// Finding a level's own parts from the frame every level shares: the frame's components
// know the clock and the walls by path, and find the level's time star, recorder and
// hazards by looking through the scene, so no level file has to wire them.
#include <array>
#include <cstddef>
#include <typeinfo>
#include <vector>

#include "platform/core/world.h"

namespace of {

// Whether a component is a T depends on its class alone, so a scene walk casts one component
// of each class it meets and answers the rest from that (a scene holds a few dozen classes
// and hundreds of components).
template <class T>
class CastByClass {
 public:
  T* operator()(Component& c) {
    const std::type_info* type = &typeid(c);
    for (size_t i = 0; i < count_; ++i)
      if (met_[i].type == type) return met_[i].is ? dynamic_cast<T*>(&c) : nullptr;
    T* t = dynamic_cast<T*>(&c);
    if (count_ < met_.size()) met_[count_++] = {type, t != nullptr};
    return t;
  }

 private:
  struct Met {
    const std::type_info* type;
    bool is;
  };
  std::array<Met, 48> met_{};
  size_t count_ = 0;
};

// The first T in scene order.
template <class T>
T* findInScene(World& w) {
  CastByClass<T> cast;
  for (SceneObject* o : w.sceneOrder())
    for (const auto& c : o->components())
      if (T* t = cast(*c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> findAllInScene(World& w) {
  CastByClass<T> cast;
  std::vector<T*> out;
  for (SceneObject* o : w.sceneOrder())
    for (const auto& c : o->components())
      if (T* t = cast(*c)) out.push_back(t);
  return out;
}

// The galaxies' names as the menu shows them.
inline const char* galaxyTitle(int galaxy) {
  static const char* const names[] = {"MILKY WAY", "ANDROMEDA", "BLACK EYE", "BODE'S GALAXY"};
  return galaxy >= 0 && galaxy < 4 ? names[galaxy] : "GALAXY";
}

}  // namespace of
