#include "tools/solver/level_watch.h"

#include <cmath>

#include "campaign/bad_collider1_script.h"
#include "campaign/cronometro.h"
#include "campaign/last_planet.h"
#include "campaign/normal_planet.h"
#include "campaign/parede.h"
#include "tutorial/level_complete.h"
#include "tutorial/timer_system.h"
#include "tutorial/training_target.h"

namespace of::solver {

LevelWatch::LevelWatch(World& world) {
  for (SceneObject* o : world.sceneOrder()) {
    if (auto* t = o->getComponent<NormalPlanet>()) targets_.push_back({o, &t->_colidido});
    if (auto* t = o->getComponent<LastPlanet>()) {
      targets_.push_back({o, &t->_colidido});
      complete_.push_back(&t->LevelComplete);
    }
    // The training level's three targets share one base class.
    if (auto* t = o->getComponent<TrainingTarget>()) targets_.push_back({o, &t->_colidido});
    if (auto* t = o->getComponent<levelComplete>()) complete_.push_back(&t->EndGame);
    if (auto* t = o->getComponent<BadCollider1Script>()) failed_.push_back(&t->_colidido);
    if (auto* t = o->getComponent<parede>()) failed_.push_back(&t->_parede);
    if (auto* t = o->getComponent<SlingshotLauncher>()) launchers_.push_back(t);
    if (auto* t = o->getComponent<Cronometro>(); t && !clock_) clock_ = &t->Timer;
    if (auto* t = o->getComponent<TimerSystem>(); t && !clock_) clock_ = &t->ScoreTimer;
  }
}

LevelState LevelWatch::read() const {
  LevelState s;
  for (const Target& t : targets_) s.struck += *t.struck ? 1 : 0;
  for (const bool* b : complete_) s.complete = s.complete || *b;
  for (const bool* b : failed_) s.failed = s.failed || *b;
  return s;
}

std::vector<float> LevelWatch::bearings() const {
  std::vector<float> out;
  for (const SlingshotLauncher* l : launchers_) {
    if (!l->gameObject().activeInHierarchy()) continue;
    const Rigidbody2D* body = l->rb.get();
    if (!body || !body->gameObject().activeInHierarchy()) continue;
    Vec3 from = body->gameObject().position();
    for (const Target& t : targets_) {
      if (*t.struck || !t.object->activeInHierarchy()) continue;
      Vec3 to = t.object->position();
      out.push_back(std::atan2(to.y - from.y, to.x - from.x));
    }
    break;  // one shoot planet is in play at a time
  }
  return out;
}

float LevelWatch::clock() const { return clock_ ? *clock_ : -1.0f; }

}  // namespace of::solver
