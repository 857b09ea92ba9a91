/*
 * Turns a back press into one click on the highest-order BackKey whose button is active and
 * interactable.
 */
#include "campaign/back_key.h"

#include "platform/core/ui/button.h"
#include "platform/core/world.h"

namespace of {

void BackKey::update() {
  Input& in = world().input();
  if (!in.back()) return;
  // Whichever BackKey ticks first chooses for all of them.
  BackKey* best = nullptr;
  for (SceneObject* o : world().sceneOrder()) {
    if (!o->activeInHierarchy()) continue;
    auto* k = o->getComponent<BackKey>();
    auto* b = o->getComponent<Button>();
    if (!k || !b || !b->interactable) continue;
    if (!best || k->order > best->order) best = k;
  }
  // The press is consumed before the click, and even when no button qualifies.
  in.takeBack();
  if (best) best->getComponent<Button>()->click();
}

}  // namespace of
