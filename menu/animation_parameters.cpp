/*
 * Feeds the animator from the stored code, then refreshes it; with controle empty, A keeps its
 * last value.
 */
#include "menu/animation_parameters.h"

namespace of {

void AnimationParameters::start() {
  _animator = getComponent<Animator>();
  A = 0;
}

void AnimationParameters::update() {
  if (Animator* a = _animator.get()) a_.setInteger(*a, A);
  if (ControleGalaxys* c = controle.get()) A = c->AValue;
}

}  // namespace of
