#include "tools/solver/level_watch.h"

#include <algorithm>
#include <cmath>

#include "campaign/bad_collider1_script.h"
#include "campaign/cronometro.h"
#include "campaign/last_planet.h"
#include "campaign/normal_planet.h"
#include "campaign/orbit_script.h"
#include "campaign/parede.h"
#include "platform/core/physics/colliders.h"
#include "tutorial/level_complete.h"
#include "tutorial/timer_system.h"
#include "tutorial/training_target.h"

namespace of::solver {

namespace {

// Room for a collider's own size and the shoot planet's radius round each body's centre.
constexpr float kBodyReach = 1.5f;

struct Circle {
  Vec2 centre;
  float radius;
};

// The circle a body's centre can cover: round the outermost turning orbit that carries it, or
// its own place when nothing carries it.
const SceneObject* outermostOrbit(const SceneObject& o) {
  const SceneObject* pivot = nullptr;
  for (const SceneObject* a = o.parent(); a; a = a->parent())
    if (a->getComponent<orbitScript>()) pivot = a;
  return pivot;
}

Circle sweptCircle(const SceneObject& o) {
  const SceneObject* pivot = outermostOrbit(o);
  Vec3 p = o.position();
  Vec3 c = pivot ? pivot->position() : p;
  float dx = p.x - c.x, dy = p.y - c.y;
  return {{c.x, c.y}, std::sqrt(dx * dx + dy * dy) + kBodyReach};
}

}  // namespace

LevelWatch::LevelWatch(World& world) {
  for (SceneObject* o : world.sceneOrder()) {
    if (auto* t = o->getComponent<NormalPlanet>()) targets_.push_back({o, &t->_colidido, nullptr, {}, {}, false});
    if (auto* t = o->getComponent<LastPlanet>()) {
      targets_.push_back({o, &t->_colidido, nullptr, {}, {}, false});
      complete_.push_back(&t->LevelComplete);
    }
    // The training level's three targets share one base class.
    if (auto* t = o->getComponent<TrainingTarget>()) targets_.push_back({o, &t->_colidido, nullptr, {}, {}, false});
    if (auto* t = o->getComponent<levelComplete>()) complete_.push_back(&t->EndGame);
    if (auto* t = o->getComponent<BadCollider1Script>()) failed_.push_back(&t->_colidido);
    if (auto* t = o->getComponent<parede>()) failed_.push_back(&t->_parede);
    if (auto* t = o->getComponent<SlingshotLauncher>()) launchers_.push_back(t);
    if (auto* t = o->getComponent<Cronometro>(); t && !clock_) clock_ = &t->Timer;
    if (auto* t = o->getComponent<TimerSystem>(); t && !clock_) clock_ = &t->ScoreTimer;
  }
  for (Target& t : targets_) t.pivot = outermostOrbit(*t.object);
  // Every solid body but the shoot planets and the walls can turn a shot: the board is one
  // circle round all the circles they sweep.
  std::vector<const SceneObject*> shootPlanets;
  for (const SlingshotLauncher* l : launchers_)
    if (const Rigidbody2D* b = l->rb.get()) shootPlanets.push_back(&b->gameObject());
  std::vector<Circle> swept;
  for (SceneObject* o : world.sceneOrder()) {
    auto* col = o->getComponent<Collider2D>();
    if (!col || col->isTrigger || o->getComponent<parede>()) continue;
    if (std::find(shootPlanets.begin(), shootPlanets.end(), o) != shootPlanets.end()) continue;
    swept.push_back(sweptCircle(*o));
  }
  if (!swept.empty()) {
    Vec2 sum;
    for (const Circle& s : swept) sum = sum + s.centre;
    boardCentre_ = sum * (1.0f / static_cast<float>(swept.size()));
    for (const Circle& s : swept) {
      float dx = s.centre.x - boardCentre_.x, dy = s.centre.y - boardCentre_.y;
      boardRadius_ = std::max(boardRadius_, std::sqrt(dx * dx + dy * dy) + s.radius);
    }
  }
}


bool LevelWatch::flyingClear() const {
  if (boardRadius_ <= 0) return false;
  for (const SlingshotLauncher* l : launchers_) {
    const Rigidbody2D* body = l->rb.get();
    if (!l->gameObject().activeInHierarchy() || !body || !body->gameObject().activeInHierarchy()) continue;
    Vec3 p = body->gameObject().position();
    Vec2 v = body->velocity();
    float dx = p.x - boardCentre_.x, dy = p.y - boardCentre_.y;
    return dx * dx + dy * dy > boardRadius_ * boardRadius_ && dx * v.x + dy * v.y > 0;
  }
  return false;
}

LevelState LevelWatch::read() const {
  LevelState s;
  for (const Target& t : targets_) s.struck += *t.struck ? 1 : 0;
  for (const bool* b : complete_) s.complete = s.complete || *b;
  for (const bool* b : failed_) s.failed = s.failed || *b;
  return s;
}

// The shoot planet in play: its launcher is active and so is the planet (one at a time).
const Rigidbody2D* LevelWatch::shotInPlay() const {
  for (const SlingshotLauncher* l : launchers_) {
    if (!l->gameObject().activeInHierarchy()) continue;
    const Rigidbody2D* body = l->rb.get();
    if (!body || !body->gameObject().activeInHierarchy()) continue;
    return body;
  }
  return nullptr;
}

std::vector<float> LevelWatch::bearings() const {
  std::vector<float> out;
  const Rigidbody2D* body = shotInPlay();
  if (!body) return out;
  Vec3 from = body->gameObject().position();
  for (const Target& t : targets_) {
    if (*t.struck || !t.object->activeInHierarchy()) continue;
    Vec3 to = t.object->position();
    out.push_back(std::atan2(to.y - from.y, to.x - from.x));
  }
  return out;
}

void LevelWatch::observe() {
  for (Target& t : targets_) {
    if (!t.pivot) continue;
    Vec3 p = t.object->position(), c = t.pivot->position();
    t.before = t.seen ? t.now : Vec2{p.x - c.x, p.y - c.y};
    t.now = {p.x - c.x, p.y - c.y};
    t.seen = true;
  }
}

std::vector<float> LevelWatch::leadBearings(float speed, int delay) const {
  if (!(speed > 0)) return bearings();
  std::vector<float> out;
  const Rigidbody2D* body = shotInPlay();
  if (!body) return out;
  Vec3 from = body->gameObject().position();
  for (const Target& t : targets_) {
    if (*t.struck || !t.object->activeInHierarchy()) continue;
    Vec3 p = t.object->position();
    if (!t.pivot || !t.seen) {
      out.push_back(std::atan2(p.y - from.y, p.x - from.x));
      continue;
    }
    // Turn per frame, from the last frame's step round the pivot.
    float turn = std::atan2(t.before.x * t.now.y - t.before.y * t.now.x, t.before.x * t.now.x + t.before.y * t.now.y);
    Vec3 c = t.pivot->position();
    float r = std::sqrt(t.now.x * t.now.x + t.now.y * t.now.y), a0 = std::atan2(t.now.y, t.now.x);
    // Where it is when the planet arrives: a few rounds of "time to fly there".
    float frames = static_cast<float>(delay), ax = p.x, ay = p.y;
    for (int k = 0; k < 6; ++k) {
      float a = a0 + turn * frames;
      ax = c.x + r * std::cos(a);
      ay = c.y + r * std::sin(a);
      frames = static_cast<float>(delay) + std::sqrt((ax - from.x) * (ax - from.x) + (ay - from.y) * (ay - from.y)) / speed;
    }
    out.push_back(std::atan2(ay - from.y, ax - from.x));
  }
  return out;
}

float LevelWatch::clock() const { return clock_ ? *clock_ : -1.0f; }

}  // namespace of::solver
