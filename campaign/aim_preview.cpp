/*
 * Each tick of an aim, update turns the two drag points into a launch velocity using the
 * launcher's own functions, sizes the power disc, collects the circles that could block the shot
 * and hands them to FlightWalk. The outcome then drives the dot sprites and the ghost ring that
 * start created. Obstacles found by the walk are named by index into obstacles_, so that list must
 * stay as gathered until the ghost is placed. Without a usable launcher, drag or body, hide clears
 * the display, and hidden_ makes repeated calls cheap.
 */
#include "campaign/aim_preview.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/physics/colliders.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/world.h"

namespace of {
namespace {

// Matched by type name, so either hazard script counts; kindOf caches the answer, which keeps
// these string compares out of most frames.
bool isHazard(const SceneObject& o) {
  for (const auto& c : o.components()) {
    std::string_view n = c->typeName();
    if (n == "BadCollider1Script" || n == "BadColliderEndlessMode") return true;
  }
  return false;
}

// The walk up starts at the object itself, so the shooter counts as under itself and its own
// circle never blocks its shot.
bool isUnder(const SceneObject& o, const SceneObject& ancestor) {
  for (const SceneObject* p = &o; p; p = p->parent())
    if (p == &ancestor) return true;
  return false;
}

Vec2 xy(Vec3 v) { return {v.x, v.y}; }

Color mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

}  // namespace

void AimPreview::start() {
  for (int i = 0; i < dots; ++i) {
    SceneObject& d = world().createObject("Dot" + std::to_string(i + 1), &gameObject());
    auto& s = world().addComponent<SpriteRenderer>(d);
    s.shape = SpriteShape::Disc;
    s.sortingOrder = 25;
    s.visible = false;
    dotSprites_.push_back(&s);
  }
  SceneObject& g = world().createObject("Ghost", &gameObject());
  ghost_ = &world().addComponent<SpriteRenderer>(g);
  ghost_->shape = SpriteShape::Ring;
  ghost_->thickness = 0.06f;
  ghost_->sortingOrder = 24;
  ghost_->visible = false;
  // hidden_ is still false here, so this first call goes through and also hides the power disc and
  // its ring.
  hide();
}

void AimPreview::hide() {
  if (hidden_) return;  // nothing else shows these sprites, so once hidden they stay hidden
  hidden_ = true;
  for (SpriteRenderer* s : dotSprites_) s->visible = false;
  if (ghost_) ghost_->visible = false;
  if (SpriteRenderer* f = powerFill.peek()) f->visible = false;
  if (SpriteRenderer* l = powerLimit.peek()) l->visible = false;
  shownDots_ = 0;
}

// The axis nearer its own limit decides. With limits of -2 to 2 on both axes, a drag of (-1, 0.5)
// gives 0.5 and 0.25, so the result is 0.5. The launcher is not checked here: update must have
// found it first.
float AimPreview::fraction(Vec2 limited) const {
  const SlingshotLauncher* l = launcher.peek();
  auto axis = [](float v, float lo, float hi) {
    float reach = v >= 0 ? hi : -lo;
    // An axis with no room in that direction counts as no pull instead of dividing by zero.
    return reach > 0 ? std::fabs(v) / reach : 0.0f;
  };
  return std::clamp(std::max(axis(limited.x, l->minimumpower.x, l->Maximumpower.x),
                             axis(limited.y, l->minimumpower.y, l->Maximumpower.y)),
                    0.0f, 1.0f);
}

// The returned reference points into kinds_, so a later call that grows the vector invalidates it;
// finish with one before asking for the next.
const AimPreview::Kind& AimPreview::kindOf(const SceneObject& o) {
  const size_t slot = o.id().index;
  // Grown in large steps: a preview meets the scene's slots in rising order at its first aim.
  if (slot >= kinds_.size()) kinds_.resize(std::max(slot + 1, kinds_.size() * 2 + 128));
  Kind& k = kinds_[slot];
  if (!(k.id == o.id()) || k.components != o.components().size()) {
    k.id = o.id();
    k.components = o.components().size();
    k.collider = o.getComponent<CircleCollider2D>();
    // Only an object with a circle can be in the way; most objects (dots, labels, panels) have none.
    k.body = k.collider ? o.getComponent<Rigidbody2D>() : nullptr;
    k.hazard = k.collider && isHazard(o);
  }
  return k;
}

void AimPreview::gatherObstacles(const SceneObject& shooter, std::vector<FlightObstacle>& out) {
  out.clear();
  // Only an object with a circle can be in the way: the others of the scene are not looked at.
  for (const SceneObject* o : world().objectsWith<CircleCollider2D>()) {
    if (!o->activeInHierarchy() || isUnder(*o, shooter)) continue;
    const Kind& kind = kindOf(*o);
    const CircleCollider2D* c = kind.collider;
    if (!c || c->isTrigger) continue;
    const Rigidbody2D* body = kind.body;
    if (body && body->bodyType == BodyType::Dynamic) continue;  // other shots
    FlightObstacle ob;
    Vec2 pos = xy(o->position());
    // An object without a parent is its own centre, which leaves a zero offset and so a rate of 0.
    ob.centre = o->parent() ? xy(o->parent()->position()) : pos;
    ob.offset = pos - ob.centre;
    ob.rate = 0;
    float r2 = ob.offset.x * ob.offset.x + ob.offset.y * ob.offset.y;
    ob.circle = std::sqrt(r2);
    // The lower bound on r2 keeps a body sitting on its centre from dividing by almost nothing.
    // For example, offset (2, 0) with velocity (0, 1) gives 2 / 4 = 0.5 radians per second,
    // counter-clockwise.
    if (body && body->bodyType == BodyType::Kinematic && r2 > 1e-6f) {
      // A body riding an orbit moves along its circle: its turn rate is (r x v) / |r|^2.
      Vec2 v = body->velocity();
      ob.rate = (ob.offset.x * v.y - ob.offset.y * v.x) / r2;
    }
    Vec3 s = o->lossyScale();
    ob.radius = c->radius * std::max(std::fabs(s.x), std::fabs(s.y));
    ob.hazard = kind.hazard;
    out.push_back(ob);
  }
}

void AimPreview::update() {
  SlingshotLauncher* l = launcher.get();
  Vec3 press, now;
  if (!l || !l->aimPoints(press, now)) {
    hide();
    // Hidden, with no finger down, every tick would find the same until one goes down.
    if (l && !world().input().held()) waitForPress();
    return;
  }
  Rigidbody2D* body = l->rb.peek();
  // The mass divides the impulse below, so it has to be positive.
  if (!body || body->mass() <= 0) {
    hide();
    return;
  }
  const SceneObject& shooter = body->gameObject();
  // Cleared before any sprite is shown, otherwise the next hide would return early and leave them
  // on screen.
  hidden_ = false;
  Vec2 limited = l->limitedDrag(press, now);
  Vec2 impulse = l->impulseFor(press, now);
  Vec2 velocity = body->velocity() + impulse * (1.0f / body->mass());
  Vec2 start = xy(shooter.position());
  float shotRadius = 0.25f;
  if (auto* c = shooter.getComponent<CircleCollider2D>()) {
    Vec3 s = shooter.lossyScale();
    shotRadius = c->radius * std::max(std::fabs(s.x), std::fabs(s.y));
  }

  power_ = fraction(limited);
  if (SpriteRenderer* f = powerFill.get()) {
    SpriteRenderer* ring = powerLimit.peek();
    float inner = shotRadius * 2.0f, outer = ring ? ring->size.x : inner * 2.5f;
    // Sizes are diameters. With a shot radius of 0.25 and no ring, inner is 0.5 and outer 1.25, so
    // half power draws a disc 0.875 wide.
    float d = inner + (outer - inner) * power_;
    f->size = {d, d};
    // The blend goes only halfway to the full colour, so reaching the limit shows as a distinct
    // jump.
    f->color = power_ >= 0.999f ? fullPowerColor : mix(powerColor, fullPowerColor, power_ * 0.5f);
    f->visible = power_ > 0;
  }
  if (SpriteRenderer* r = powerLimit.get()) r->visible = true;

  gatherObstacles(shooter, obstacles_);

  // Walk the flight at the physics step; a dot every seconds/dots.
  FlightPlan plan;
  plan.start = start;
  plan.velocity = velocity;
  plan.shotRadius = shotRadius;
  plan.steps = std::max(1, static_cast<int>(std::lround(seconds / FlightWalk::kStep)));
  // Integer division rounds down: 60 steps over 14 dots gives one every 4 steps, which would fit
  // 15, so maxDots caps them at the sprites that exist.
  plan.perDot = std::max(1, plan.steps / std::max(1, static_cast<int>(dots)));
  plan.maxDots = static_cast<int32_t>(dotSprites_.size());
  walk_.walk(plan, obstacles_, flight_);
  meets_ = flight_.meets;
  const int shown = static_cast<int>(flight_.dots.size());
  for (int k = 0; k < shown; ++k) {
    SpriteRenderer* s = dotSprites_[static_cast<size_t>(k)];
    // Later dots are fainter and smaller: of 14, the dot at k = 7 has 0.7 of the alpha and 0.8 of
    // the size.
    float fade = 1.0f - 0.6f * static_cast<float>(k) / static_cast<float>(dotSprites_.size());
    float size = dotSize * (1.0f - 0.4f * static_cast<float>(k) / static_cast<float>(dotSprites_.size()));
    Vec2 p = flight_.dots[static_cast<size_t>(k)];
    s->gameObject().setPosition(Vec3{p.x, p.y, kSlingshotDepth});
    s->size = {size, size};
    s->color = dotColor;
    s->color.a *= fade;
    s->visible = true;
  }
  // A flight cut short by a strike or the edge uses fewer dots than the frame before, so the rest
  // must be switched off.
  for (size_t k = static_cast<size_t>(shown); k < dotSprites_.size(); ++k) dotSprites_[k]->visible = false;
  shownDots_ = shown;
  if (meets_ == Meets::Hazard)  // the last dots warn
    for (int k = std::max(0, shown - 3); k < shown; ++k) dotSprites_[static_cast<size_t>(k)]->color = hazardColor;
  const FlightObstacle* met = flight_.met >= 0 ? &obstacles_[static_cast<size_t>(flight_.met)] : nullptr;
  const FlightObstacle* near = flight_.near >= 0 ? &obstacles_[static_cast<size_t>(flight_.near)] : nullptr;
  if (met) meetPoint_ = flight_.meetPoint;  // kept from the last strike shown otherwise
  meetTime_ = flight_.metTime;
  if (ghost_) {
    // A struck obstacle takes the ghost; the nearest pass is used only on a miss, in the faint dot
    // colour.
    const FlightObstacle* shown_ghost = met ? met : near;
    Vec2 at = met ? meetPoint_ : flight_.nearAt;
    ghost_->visible = shown_ghost != nullptr;
    if (shown_ghost) {
      float d = shown_ghost->radius * 2.0f + 0.2f;
      ghost_->size = {d, d};
      ghost_->color = !met ? Color{dotColor.r, dotColor.g, dotColor.b, 0.45f} : met->hazard ? hazardColor : planetColor;
      ghost_->gameObject().setPosition(Vec3{at.x, at.y, kSlingshotDepth});
    }
  }
}

}  // namespace of
