#include "campaign/orbit_change_collor.h"

#include <array>

namespace of {

void OrbitChangeCollor::update() {
  if (Animator* a = _animator.get()) missBool_.setBool(*a, _missBool);
  if (ParedeSystem* walls = parede.get(); walls && walls->ParCol) _missBool = true;
  const std::array<const Ref<BadCollider1Script>*, 10> hazards{&badCollider1, &badCollider2, &badCollider3,
                                                              &badCollider4, &badCollider5, &badCollider6,
                                                              &badCollider7, &badCollider8, &badCollider9,
                                                              &badCollider10};
  std::array<bool, 10> found{};
  for (size_t i = 0; i < hazards.size(); ++i) {
    const Ref<BadCollider1Script>& h = *hazards[i];
    bool seen = false;  // the same hazard as an earlier reference that found it: same answer
    for (size_t j = 0; j < i && !seen; ++j)
      seen = found[j] && hazards[j]->id() == h.id() && hazards[j]->slot() == h.slot();
    if (seen) continue;
    BadCollider1Script* hazard = h.get();
    found[i] = hazard != nullptr;
    if (hazard && hazard->_colidido) _missBool = true;
  }
}

}  // namespace of
