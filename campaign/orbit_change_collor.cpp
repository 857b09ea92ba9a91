#include "campaign/orbit_change_collor.h"

#include <array>

namespace of {

void OrbitChangeCollor::update() {
  const bool missed = _missBool;
  if (Animator* a = ownAnimator_ ? ownAnimator_ : _animator.get()) missBool_.setBool(*a, _missBool);
  look();
  // The flag stood, and feeding it again would set nothing on the animator of its own object:
  // the next tick would find what this one found until something it reads changes, and every
  // such change stirs the world (a hazard struck, the walls' flag raised, a reference bound,
  // an object released, its object shown again, its animator's controller read).
  if (_missBool == missed && ownAnimator_ && missBool_.wouldSkip(*ownAnimator_, _missBool ? 1 : 0)) waitForChange();
}

void OrbitChangeCollor::look() {
  if (ParedeSystem* walls = parede.get(); walls && walls->ParCol) _missBool = true;
  using HazardField = Ref<BadCollider1Script> OrbitChangeCollor::*;
  static constexpr std::array<HazardField, kHazards> kFields{
      &OrbitChangeCollor::badCollider1, &OrbitChangeCollor::badCollider2, &OrbitChangeCollor::badCollider3,
      &OrbitChangeCollor::badCollider4, &OrbitChangeCollor::badCollider5, &OrbitChangeCollor::badCollider6,
      &OrbitChangeCollor::badCollider7, &OrbitChangeCollor::badCollider8, &OrbitChangeCollor::badCollider9,
      &OrbitChangeCollor::badCollider10};
  auto hazard = [&](size_t i) -> const Ref<BadCollider1Script>& { return this->*kFields[i]; };
  // Which references name a hazard no earlier one names; worked out again whenever any
  // reference names something else than when it was last worked out. While no reference
  // anywhere was bound since the last look, each names what it did then.
  bool same = bindsSeen_ == RefBase::bindsSoFar();
  if (!same) {
    same = true;
    for (size_t i = 0; i < kHazards && same; ++i) same = named_[i] == Named{hazard(i).id(), hazard(i).slot()};
    bindsSeen_ = RefBase::bindsSoFar();
  }
  if (!same) {
    for (size_t i = 0; i < kHazards; ++i) named_[i] = Named{hazard(i).id(), hazard(i).slot()};
    distinct_ = 0;
    for (size_t i = 0; i < kHazards; ++i) {
      firstNaming_[i] = i;
      for (size_t j = 0; j < i; ++j)
        if (named_[j] == named_[i]) {
          firstNaming_[i] = j;
          break;
        }
      if (firstNaming_[i] == i) firsts_[distinct_++] = i;
    }
  }
  // While every first reference finds its hazard, the later ones that name the same are
  // skipped below, so only the firsts are read, in the same order. When one is empty, the whole
  // walk below is made again (what it reads before the empty one reads the same, sets nothing
  // new and logs nothing, and the empty one reports itself once either way).
  bool found = true;
  for (size_t k = 0; k < distinct_ && found; ++k) {
    BadCollider1Script* h = hazard(firsts_[k]).get();
    found = h != nullptr;
    if (h && h->_colidido) _missBool = true;
  }
  if (found) return;
  std::array<bool, kHazards> empty{};
  for (size_t i = 0; i < kHazards; ++i) {
    // A later reference to the same hazard reads the same, unless the first found it empty
    // (each empty reference reports itself once).
    size_t first = firstNaming_[i];
    if (first != i && !empty[first]) continue;
    BadCollider1Script* h = hazard(i).get();
    empty[i] = h == nullptr;
    if (h && h->_colidido) _missBool = true;
  }
}

}  // namespace of
