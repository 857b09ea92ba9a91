#include "tools/solver/level_watch.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "campaign/bad_collider1_script.h"
#include "campaign/cronometro.h"
#include "campaign/last_planet.h"
#include "campaign/normal_planet.h"
#include "campaign/orbit_script.h"
#include "campaign/parede.h"
#include "platform/core/physics/colliders.h"
#include "platform/core/render/camera.h"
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

// How far a collider's shape reaches from its object's place, in world units.
float shapeReach(const Collider2D& col) {
  Vec3 sc = col.gameObject().lossyScale();
  float scale = std::max(std::abs(sc.x), std::abs(sc.y));
  float off = std::sqrt(col.offset.x * col.offset.x + col.offset.y * col.offset.y);
  float reach = std::numeric_limits<float>::infinity();  // a shape not known here: it reaches everywhere
  auto farthest = [&](const std::vector<Vec2>& points) {
    float r = 0;
    for (Vec2 p : points)
      r = std::max(r, std::sqrt((p.x + col.offset.x) * (p.x + col.offset.x) + (p.y + col.offset.y) * (p.y + col.offset.y)));
    return r;
  };
  if (auto* c = dynamic_cast<const CircleCollider2D*>(&col)) reach = off + c->radius;
  else if (auto* b = dynamic_cast<const BoxCollider2D*>(&col)) reach = off + 0.5f * std::sqrt(b->size.x * b->size.x + b->size.y * b->size.y);
  else if (auto* g = dynamic_cast<const PolygonCollider2D*>(&col)) reach = farthest(g->points);
  else if (auto* e = dynamic_cast<const EdgeCollider2D*>(&col)) reach = farthest(e->points);
  return reach * scale;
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
  time_ = &world.time();
  for (const SlingshotLauncher* l : launchers_) {
    float r = std::numeric_limits<float>::infinity();
    if (const Rigidbody2D* b = l->rb.get())
      if (auto* c = b->gameObject().getComponent<Collider2D>()) r = shapeReach(*c);
    planetRadius_.push_back(r);
  }
  // Every collider but the walls' (they end the attempt, they strike nothing), triggers too:
  // whatever the planet can touch. The shoot planet in play skips itself.
  for (SceneObject* o : world.sceneOrder()) {
    if (o->getComponent<parede>()) continue;
    for (const auto& c : o->components()) {
      auto* col = dynamic_cast<const Collider2D*>(c.get());
      if (!col) continue;
      const Rigidbody2D* own = col->attachedBody();
      Solid s{o, nullptr, outermostOrbit(*o), false, o->getComponent<BadCollider1Script>() != nullptr, shapeReach(*col), {}, {}, false};
      if (own && own->bodyType == BodyType::Dynamic) {
        s.body = own;
        s.pivot = nullptr;
      }
      int orbits = 0;
      for (const SceneObject* a = o->parent(); a; a = a->parent()) orbits += a->getComponent<orbitScript>() ? 1 : 0;
      s.nested = orbits > 1;
      solids_.push_back(s);
    }
  }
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

bool LevelWatch::inPlay(const Rigidbody2D*& planet, const SlingshotLauncher*& launcher, float& radius) const {
  for (size_t i = 0; i < launchers_.size(); ++i) {
    const SlingshotLauncher* l = launchers_[i];
    const Rigidbody2D* b = l->rb.get();
    if (!l->gameObject().activeInHierarchy() || !b || !b->gameObject().activeInHierarchy()) continue;
    planet = b;
    launcher = l;
    radius = planetRadius_[i];
    return std::isfinite(radius);
  }
  return false;
}

Flight LevelWatch::flightAhead() const {
  const Rigidbody2D* planet = nullptr;
  const SlingshotLauncher* launcher = nullptr;
  float radius = 0;
  if (!inPlay(planet, launcher, radius)) return Flight::Unsure;
  Vec3 p = planet->gameObject().position();
  return foresee(*planet, radius, {p.x, p.y}, planet->velocity() * time_->fixedStep, 0);
}

Flight LevelWatch::launchAhead(Vec2 press, Vec2 release, int releaseFrames) const {
  const Rigidbody2D* planet = nullptr;
  const SlingshotLauncher* launcher = nullptr;
  float radius = 0;
  if (!inPlay(planet, launcher, radius) || !(planet->mass() > 0)) return Flight::Unsure;
  Vec2 v = planet->velocity();
  const Camera* camera = launcher->camera.get();
  if (v.x != 0 || v.y != 0 || !camera) return Flight::Unsure;  // only a planet at rest waits for its drag
  Vec3 from = camera->screenToWorld(Vec3{press.x, press.y, 0}), to = camera->screenToWorld(Vec3{release.x, release.y, 0});
  // The release frame's tick gives the impulse; the next frame's physics step moves the planet.
  Vec2 perFrame = launcher->impulseFor(from, to) * (time_->fixedStep / planet->mass());
  Vec3 p = planet->gameObject().position();
  return foresee(*planet, radius, {p.x, p.y}, perFrame, releaseFrames + 1);
}

Flight LevelWatch::foresee(const Rigidbody2D& planet, float planetRadius, Vec2 from, Vec2 perFrame, int delay) const {
  // One physics step per frame keeps the planet's frames and the orbits' frames in step.
  if (std::abs(time_->delta - time_->fixedStep) > 1e-6f) return Flight::Unsure;
  constexpr float kSlack = 0.15f;  // world units kept free beyond the frames' motion
  constexpr int kLookAhead = 600;  // frames: a planet slower than this stays undecided
  // Only a body that nothing pulls or slows flies on straight at one speed.
  auto straight = [](const Rigidbody2D& b) { return b.gravityScale == 0 && b.linearDamping == 0; };
  Vec2 u = perFrame;
  float speed = std::sqrt(u.x * u.x + u.y * u.y);
  if (speed < 1e-4f || !straight(planet)) return Flight::Unsure;
  // Each body's path: after n frames it has turned n times its last turn round its pivot, or
  // moved n times its last step on its own, or stood still.
  struct Track {
    Vec2 centre, rel, drift;
    float turn, ride;  // per frame; the circle it rides round `centre`
    float room;        // closer than this the planet may touch it
    float sure;        // closer than this the planet touches it
    bool hazard, passed;
  };
  std::vector<Track> tracks;
  for (const Solid& s : solids_) {
    if (s.body == &planet || !s.object->activeInHierarchy()) continue;
    if (s.nested || !std::isfinite(s.radius) || (!s.body && !s.seen)) return Flight::Unsure;
    // Something else moved it over the last frame (off its circle, or while nothing carries
    // it): its path is not known.
    float was = std::sqrt(s.before.x * s.before.x + s.before.y * s.before.y), is = std::sqrt(s.now.x * s.now.x + s.now.y * s.now.y);
    if (s.pivot ? std::abs(is - was) > 1e-3f : !s.body && (s.now.x != s.before.x || s.now.y != s.before.y)) return Flight::Unsure;
    Vec3 o3 = s.object->position();
    Track t{{o3.x, o3.y}, {0, 0}, {0, 0}, 0, 0, 0, 0, s.hazard, false};
    if (s.pivot) {
      Vec3 c = s.pivot->position();
      t.centre = {c.x, c.y};
      t.rel = s.now;
      t.turn = std::atan2(s.before.x * s.now.y - s.before.y * s.now.x, s.before.x * s.now.x + s.before.y * s.now.y);
    } else if (s.body) {
      if (!straight(*s.body)) return Flight::Unsure;
      t.drift = s.body->velocity() * time_->fixedStep;
    }
    t.ride = std::sqrt(t.rel.x * t.rel.x + t.rel.y * t.rel.y);
    // The frames are samples: between two of them the gap can close by half of both bodies'
    // motion in a frame; a kinematic body lags its transform by up to one frame more.
    float step = std::sqrt(t.drift.x * t.drift.x + t.drift.y * t.drift.y) + std::abs(t.turn) * t.ride;
    t.room = s.radius + planetRadius + 0.5f * speed + 1.5f * step + kSlack;
    t.sure = s.radius + planetRadius - 2 * step - 0.05f;
    tracks.push_back(t);
  }
  size_t open = tracks.size();
  for (int n = 0; n < kLookAhead && open > 0; ++n) {
    float fn = static_cast<float>(n), fm = static_cast<float>(std::max(0, n - delay));
    Vec2 q{from.x + u.x * fm, from.y + u.y * fm};
    bool hazardStruck = false;
    for (Track& t : tracks) {
      if (t.passed) continue;
      float a = t.turn * fn, ca = std::cos(a), sa = std::sin(a);
      Vec2 b{t.centre.x + t.drift.x * fn + t.rel.x * ca - t.rel.y * sa, t.centre.y + t.drift.y * fn + t.rel.x * sa + t.rel.y * ca};
      float d2 = (q.x - b.x) * (q.x - b.x) + (q.y - b.y) * (q.y - b.y);
      if (d2 < t.room * t.room) {
        // Near anything but a hazard the flight may strike or turn: nothing is sure. Near a
        // hazard it either ends there or flies on as foreseen.
        if (!t.hazard) return Flight::Unsure;
        hazardStruck = hazardStruck || (t.sure > 0 && d2 < t.sure * t.sure);
        continue;
      }
      if (n < delay) continue;
      // Outside the circle it rides and moving away from its centre, the planet only gets
      // farther; from a body moving on its own, once the gap between them only grows.
      Vec2 e{q.x - t.centre.x - t.drift.x * fn, q.y - t.centre.y - t.drift.y * fn};
      Vec2 rv{u.x - t.drift.x, u.y - t.drift.y};
      if (std::sqrt(e.x * e.x + e.y * e.y) > t.ride + t.room && e.x * rv.x + e.y * rv.y > 0) {
        t.passed = true;
        --open;
      }
    }
    // Every other body is still clear at this frame, so the hazard is touched first.
    if (hazardStruck) return Flight::Fails;
  }
  return open == 0 ? Flight::Misses : Flight::Unsure;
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

namespace {
// Where an object is now relative to its pivot (the origin without one), keeping where it was a
// frame ago; the first look gives both.
void follow(const SceneObject& object, const SceneObject* pivot, Vec2& before, Vec2& now, bool& seen) {
  Vec3 p = object.position(), c = pivot ? pivot->position() : Vec3{};
  Vec2 here{p.x - c.x, p.y - c.y};
  before = seen ? now : here;
  now = here;
  seen = true;
}
}  // namespace

void LevelWatch::observe() {
  for (Solid& s : solids_)
    if (!s.body) follow(*s.object, s.pivot, s.before, s.now, s.seen);  // a body of its own: its velocity tells where it goes
  for (Target& t : targets_)
    if (t.pivot) follow(*t.object, t.pivot, t.before, t.now, t.seen);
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
