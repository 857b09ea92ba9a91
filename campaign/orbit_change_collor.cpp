#include "campaign/orbit_change_collor.h"

#include <array>

namespace of {

void OrbitChangeCollor::update() {
  if (Animator* a = _animator.get()) missBool_.setBool(*a, _missBool);
  if (ParedeSystem* walls = parede.get(); walls && walls->ParCol) _missBool = true;
  const std::array<const Ref<BadCollider1Script>*, kHazards> hazards{&badCollider1, &badCollider2, &badCollider3,
                                                                     &badCollider4, &badCollider5, &badCollider6,
                                                                     &badCollider7, &badCollider8, &badCollider9,
                                                                     &badCollider10};
  // Which references name a hazard no earlier one names; worked out again whenever any
  // reference names something else than when it was last worked out.
  bool same = true;
  for (size_t i = 0; i < kHazards && same; ++i) same = named_[i] == Named{hazards[i]->id(), hazards[i]->slot()};
  if (!same) {
    for (size_t i = 0; i < kHazards; ++i) named_[i] = Named{hazards[i]->id(), hazards[i]->slot()};
    for (size_t i = 0; i < kHazards; ++i) {
      firstNaming_[i] = i;
      for (size_t j = 0; j < i; ++j)
        if (named_[j] == named_[i]) {
          firstNaming_[i] = j;
          break;
        }
    }
  }
  std::array<bool, kHazards> empty{};
  for (size_t i = 0; i < kHazards; ++i) {
    // A later reference to the same hazard reads the same, unless the first found it empty
    // (each empty reference reports itself once).
    size_t first = firstNaming_[i];
    if (first != i && !empty[first]) continue;
    BadCollider1Script* hazard = hazards[i]->get();
    empty[i] = hazard == nullptr;
    if (hazard && hazard->_colidido) _missBool = true;
  }
}

}  // namespace of
