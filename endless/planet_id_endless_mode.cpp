#include "endless/planet_id_endless_mode.h"

#include "endless/endless_mode_system.h"
#include "endless/green_effect_system.h"
#include "platform/core/physics/rigidbody2d.h"

namespace of {

void PlanetIDEndlessMode::start() { _animator = getComponent<Animator>(); }

void PlanetIDEndlessMode::update() {
  const bool struck = _colidido;
  _resetPlanet = false;
  if (Animator* a = _animator.get()) {
    colidido_.setBool(*a, struck);
    resetPlanet_.setBool(*a, _resetPlanet);
  }
  if (SceneObject* marker = PosicaoInicialShootPlanet.get()) PosicaoInicial = marker->position();
  EndlessModeSystem* sys = system.get();
  if (sys && sys->Planet_ID == EndlessModeSystem::kSystemDone) {
    _colidido = false;  // "colidido" turns false on the next tick
    _resetPlanet = true;
  }
}

void PlanetIDEndlessMode::onContactBegin(SceneObject& /*other*/) {
  // Any body counts as a strike.
  if (GreenEffectSystem* g = green.get()) g->GreenEffectAction();
  _colidido = true;
  sendShootPlanetBack();
  setActive(ActualShootPlanet, false);
  // Only the strike on the slot being played moves the system on; a target struck a second
  // time, or while another slot is current, would otherwise carry the count past 15, where
  // no rule acts any more and the run could never go on.
  EndlessModeSystem* sys = system.get();
  if (sys && sys->isCurrentTarget(gameObject())) sys->Planet_ID += 1;
}

void PlanetIDEndlessMode::sendShootPlanetBack() {
  SceneObject* shot = ActualShootPlanet.get();
  if (!shot) return;
  shot->setPosition(PosicaoInicial);
  // Moving a body keeps its velocity, and a hidden body keeps it too: without this the planet
  // would drift away from the launch point the moment its slot comes round again.
  if (Rigidbody2D* body = shot->getComponent<Rigidbody2D>()) {
    body->setVelocity({0, 0});
    body->setAngularVelocity(0);
  }
}

}  // namespace of
