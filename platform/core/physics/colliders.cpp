/*
 * Turns collider settings into Box2D fixtures on a body. The awake, activity and transform hooks
 * build no shapes themselves but queue the collider with Physics2D. In createShapes, Frame maps
 * the points into the body's space and addFixture attaches each finished shape. The problem()
 * checks look at the values as set; boxes, polygons and lines are checked again once placed,
 * because scale can collapse them, and a shape that fails there yields no fixture and no message.
 */
#include "platform/core/physics/colliders.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "platform/core/physics/box2d_units.h"
#include "platform/core/physics/physics2d.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/world.h"

namespace of {

namespace {

// Box2D merges points closer than this and asserts on what is left; we refuse such shapes first.
constexpr float kMinLength = b2_linearSlop;

std::string count(size_t n) { return std::to_string(n) + (n == 1 ? " point" : " points"); }

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
float length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }

// Why a point list is not a convex polygon Box2D can take, or empty. Either winding is fine.
std::string convexProblem(const std::vector<Vec2>& p) {
  if (p.size() < 3 || p.size() > b2_maxPolygonVertices)
    return "needs 3 to " + std::to_string(b2_maxPolygonVertices) + " points, got " + std::to_string(p.size());
  size_t n = p.size();
  float turning = 0, area = 0;
  int sign = 0;
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    Vec2 e1 = b - a, e2 = c - b;
    if (length(e1) < kMinLength)
      return "points " + std::to_string(i) + " and " + std::to_string((i + 1) % n) + " (almost) coincide";
    float k = cross(e1, e2);
    int s = k > 0 ? 1 : k < 0 ? -1 : 0;
    // Every corner must turn the same way as the one before; a zero cross product means three
    // points in line or an edge that doubles back, and is refused too.
    if (s == 0 || (sign != 0 && s != sign)) return "the points do not form a convex polygon (in order, turning one way)";
    sign = s;
    // The turns of a convex outline add up to 2 pi, as four of pi/2 do for a square. A
    // five-pointed star also turns one way throughout, but its sum is 4 pi.
    turning += std::atan2(k, e1.x * e2.x + e1.y * e2.y);
    // The cross products add up to twice the signed area, hence the half and the fabs in the test
    // below.
    area += cross(a, b);
  }
  if (std::fabs(std::fabs(turning) - 2 * b2_pi) > 0.01f) return "the points wind round more than once";
  if (std::fabs(area) * 0.5f < kMinLength * kMinLength) return "the polygon has no area";
  return {};
}

std::string lineProblem(const std::vector<Vec2>& p, bool chain) {
  if (p.size() < 2) return "needs at least 2 points, got " + count(p.size());
  for (size_t i = 0; i + 1 < p.size(); ++i)
    if (length(p[i + 1] - p[i]) < kMinLength)
      return "points " + std::to_string(i) + " and " + std::to_string(i + 1) + " (almost) coincide";
  // Only a list of exactly three points gets here with its ends meeting, which leaves two distinct
  // points and no loop.
  if (chain && p.size() >= 3 && length(p.back() - p.front()) < kMinLength && p.size() < 4)
    return "a closed chain needs at least 3 distinct points";
  return {};
}

// A loop is written by repeating the first point at the end, so four points describe a triangle.
bool closedChain(const std::vector<Vec2>& p) { return p.size() >= 4 && length(p.back() - p.front()) < kMinLength; }

}  // namespace

// ---- frame ----------------------------------------------------------------------------

Vec2 Collider2D::Frame::toBody(Vec2 local) const {
  // Scale is baked into the point here, since a Box2D body has only a position and an angle. The
  // world offset is then turned back by the body's angle: with the body at (2, 0), cos 0 and sin
  // 1, the world point (2, 3) becomes (3, 0).
  Vec3 w = object->transformPoint({local.x, local.y, 0});
  float dx = w.x - bodyPosition.x, dy = w.y - bodyPosition.y;
  return {bodyCos * dx + bodySin * dy, -bodySin * dx + bodyCos * dy};
}

// A circle cannot stretch into an ellipse, so the larger axis decides, its sign dropped: a scale
// of (2, -3) gives 3.
float Collider2D::Frame::scale() const {
  Vec3 s = object->lossyScale();
  return std::max(std::fabs(s.x), std::fabs(s.y));
}

// ---- hooks ------------------------------------------------------------------------------

void Collider2D::awake() {
  physics_ = world().system<Physics2D>();
  // Set before queueing; until then activity and transform notices are ignored.
  built_ = true;
  refreshHearing();
  if (physics_) physics_->queue(*this);
}

void Collider2D::onDestroy() {
  if (physics_) physics_->forget(*this);
}

void Collider2D::onActiveChanged(bool) {
  if (physics_ && built_) physics_->queue(*this);
}

// On the body's own object a pose change moves body and collider together, so only scale is heard.
// On a child object, or with no host, pose matters as well. The answer depends on host_, so it has
// to be worked out again when the host changes.
void Collider2D::refreshHearing() { hearTransform(!(host_ && &host_->gameObject() == &gameObject()), true); }

void Collider2D::onTransformSet(TransformChange change) {
  if (!physics_ || !built_) return;
  // A body writing its own pose back moves its colliders with it; nothing to redo.
  if (host_ && physics_->writingBack() == host_) return;
  // On its body's own object (a target carried by an orbit, every frame) only a new scale changes
  // the shape, and a move or turn never changes the scale (nor is it heard then).
  if (host_ && &host_->gameObject() == &gameObject() &&
      (change == TransformChange::Pose || gameObject().lossyScale() == placedScale_))
    return;
  moved_ = true;
  physics_->queue(*this);
}

// The search starts at the collider's own object and climbs, so the nearest body wins; null means
// that no ancestor has one.
Rigidbody2D* Collider2D::attachedBody() const {
  for (const SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->getComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

void Collider2D::addFixture(b2Body& body, b2FixtureDef& def) {
  // The fixture carries its collider's address, so code holding the fixture can get back here.
  // CreateFixture copies the shape, which is why callers can pass a local one, and the body owns
  // the result.
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  fixtures_.push_back(body.CreateFixture(&def));
}

// ---- shapes --------------------------------------------------------------------------------

std::string CircleCollider2D::problem() const {
  // Written as a negated test so that NaN is refused along with zero and negative values.
  if (!(radius > 0)) return "radius: must be above 0, got " + std::to_string(radius);
  return {};
}

void CircleCollider2D::createShapes(b2Body& body, b2FixtureDef& def, const Frame& frame) {
  b2CircleShape s;
  s.m_p = toB2(frame.toBody(offset));
  s.m_radius = radius * frame.scale();
  if (!(s.m_radius > 0)) return;  // scaled to nothing: no shape to collide with
  def.shape = &s;
  addFixture(body, def);
}

std::string BoxCollider2D::problem() const {
  if (!(size.x > 0) || !(size.y > 0))
    return "size: both sides must be above 0, got [" + std::to_string(size.x) + ", " + std::to_string(size.y) + "]";
  return {};
}

void BoxCollider2D::createShapes(b2Body& body, b2FixtureDef& def, const Frame& frame) {
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  std::vector<Vec2> corners = {offset + Vec2{-hx, -hy}, offset + Vec2{hx, -hy}, offset + Vec2{hx, hy},
                               offset + Vec2{-hx, hy}};
  b2Vec2 v[4];
  // The corners are mapped one by one, so a box turned or scaled against its body keeps its true
  // outline.
  for (int i = 0; i < 4; ++i) corners[static_cast<size_t>(i)] = frame.toBody(corners[static_cast<size_t>(i)]);
  if (!convexProblem(corners).empty()) return;  // scaled flat
  for (int i = 0; i < 4; ++i) v[i] = toB2(corners[static_cast<size_t>(i)]);
  b2PolygonShape s;
  s.Set(v, 4);
  def.shape = &s;
  addFixture(body, def);
}

std::string PolygonCollider2D::problem() const {
  std::string p = convexProblem(points);
  return p.empty() ? p : "points: " + p;
}

void PolygonCollider2D::createShapes(b2Body& body, b2FixtureDef& def, const Frame& frame) {
  std::vector<Vec2> placed;
  // The offset is added before the mapping, so it turns and scales with the object.
  for (Vec2 p : points) placed.push_back(frame.toBody(p + offset));
  if (!convexProblem(placed).empty()) return;  // scaled flat
  b2Vec2 v[b2_maxPolygonVertices];
  for (size_t i = 0; i < placed.size(); ++i) v[i] = toB2(placed[i]);
  b2PolygonShape s;
  s.Set(v, static_cast<int32>(placed.size()));
  def.shape = &s;
  addFixture(body, def);
}

std::string EdgeCollider2D::problem() const {
  std::string p = lineProblem(points, chain);
  return p.empty() ? p : "points: " + p;
}

void EdgeCollider2D::createShapes(b2Body& body, b2FixtureDef& def, const Frame& frame) {
  std::vector<b2Vec2> v;
  std::vector<Vec2> placed;
  for (Vec2 p : points) placed.push_back(frame.toBody(p + offset));
  if (!lineProblem(placed, chain).empty()) return;  // scaled to nothing
  for (Vec2 p : placed) v.push_back(toB2(p));
  if (!chain) {
    // Without chain each segment is a fixture of its own: four points give three.
    for (size_t i = 0; i + 1 < v.size(); ++i) {
      b2EdgeShape s;
      s.SetTwoSided(v[i], v[i + 1]);
      def.shape = &s;
      addFixture(body, def);
    }
    return;
  }
  b2ChainShape s;
  if (closedChain(placed)) {
    // CreateLoop joins the last vertex to the first itself, so the repeated closing point is left
    // out: five points pass four.
    s.CreateLoop(v.data(), static_cast<int32>(v.size() - 1));
  } else {
    // Ghost points continue the ends straight on, so the chain ends have no false corner.
    b2Vec2 before = v[0] + (v[0] - v[1]);
    // For points (0, 0) and (1, 0) the ghosts are (-1, 0) and (2, 0).
    b2Vec2 after = v.back() + (v.back() - v[v.size() - 2]);
    s.CreateChain(v.data(), static_cast<int32>(v.size()), before, after);
  }
  def.shape = &s;
  addFixture(body, def);
}

}  // namespace of
