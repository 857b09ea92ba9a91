#pragma once
// Finding a level's own parts from the frame every level shares: the frame's components
// know the clock and the walls by path, and find the level's time star, recorder and
// hazards by looking through the scene, so no level file has to wire them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <typeinfo>
#include <vector>

#include "platform/core/world.h"

namespace of {

// Whether a component is a T depends on its class alone, so a scene walk casts one component
// of each class it meets and answers the rest from that (a scene holds a few dozen classes
// and hundreds of components).
// The classes met are kept in a small open table by the address of their type_info.
template <class T>
class CastByClass {
 public:
  T* operator()(Component& c) {
    const std::type_info* type = &typeid(c);
    size_t at = (reinterpret_cast<uintptr_t>(type) >> 4) & (kSlots - 1);
    for (size_t probe = 0; probe < kSlots; ++probe, at = (at + 1) & (kSlots - 1)) {
      const Met& m = met_[at];
      if (m.type == type) return m.is ? dynamic_cast<T*>(&c) : nullptr;
      if (!m.type) break;
    }
    T* t = dynamic_cast<T*>(&c);
    if (count_ < kSlots / 2 && !met_[at].type) {  // kept at most half full, so a probe is short
      met_[at] = {type, t != nullptr};
      ++count_;
    }
    return t;
  }

 private:
  static constexpr size_t kSlots = 128;
  struct Met {
    const std::type_info* type;
    bool is;
  };
  std::array<Met, kSlots> met_{};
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
