#pragma once
// Finding a level's own parts from the frame every level shares: the frame's components
// know the clock and the walls by path, and find the level's time star, recorder and
// hazards by looking through the scene, so no level file has to wire them.
#include <vector>

#include "platform/core/world.h"

namespace of {

template <class T>
T* findInScene(World& w) {
  for (SceneObject* o : w.sceneOrder())
    if (T* c = o->getComponent<T>()) return c;
  return nullptr;
}

template <class T>
std::vector<T*> findAllInScene(World& w) {
  std::vector<T*> out;
  for (SceneObject* o : w.sceneOrder())
    for (const auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// The galaxies' names as the menu shows them.
inline const char* galaxyTitle(int galaxy) {
  static const char* const names[] = {"MILKY WAY", "ANDROMEDA", "BLACK EYE", "BODE'S GALAXY"};
  return galaxy >= 0 && galaxy < 4 ? names[galaxy] : "GALAXY";
}

}  // namespace of
