/*
 * Each frame hands the two stage flags to the animator, then sets them from the count of targets
 * struck.
 */
#include "tutorial/green_efect_disable.h"

namespace of {

void GreenEfectDisable::update() {
  if (Animator* a = _animator.get()) {
    stage1_.setBool(*a, stage1);
    stage2_.setBool(*a, stage2);
  }
  GameSystemGeral* g = systemGeral.get();
  if (!g) return;
  switch (g->NumeroDeColisoes) {
    case 1:
      stage1 = true;
      break;
    case 2:
      stage1 = false;
      stage2 = true;
      break;
    case 3:
      // The third strike goes back to the flags of the first.
      stage1 = true;
      stage2 = false;
      break;
    default:  // no target struck yet: the scene's values stand
      break;
  }
}

}  // namespace of
