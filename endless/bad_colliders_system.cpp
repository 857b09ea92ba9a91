#include "endless/bad_colliders_system.h"

#include "endless/endless_mode_system.h"
#include "endless/game_over_call.h"

namespace of {

void BadCollidersSystem::update() {
  if (EndlessModeSystem* sys = system.get()) {
    // Hazard k comes on once k slots of the system are done; this never hides one.
    auto all = hazards();
    for (int k = 1; k <= 13; ++k)
      if (sys->Planet_ID > k) setActive(*all[static_cast<size_t>(k - 1)], true);
    // After the showing, so a tick that sees a new system asked for ends with none shown.
    if (sys->GenereteLevel)
      for (const Ref<SceneObject>* h : all) setActive(*h, false);
  }
  if (GameOverCall* over = overCall.get(); over && over->Activated) setActive(Planets, false);
}

}  // namespace of
