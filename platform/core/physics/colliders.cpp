#include "platform/core/physics/colliders.h"

#include <box2d/box2d.h>

#include <cmath>

#include "platform/core/physics/physics2d.h"
#include "platform/core/physics/rigidbody2d.h"
#include "platform/core/world.h"

namespace of {

Vec2 ShapeFrame::apply(Vec2 p) const {
  float x = p.x * scale.x, y = p.y * scale.y;
  float c = std::cos(angleRadians), s = std::sin(angleRadians);
  return {translation.x + c * x - s * y, translation.y + s * x + c * y};
}

void Collider2D::awake() {
  if (auto* p = world().system<Physics2D>()) p->add(this);
}

void Collider2D::onActiveChanged(bool) {
  if (auto* p = world().system<Physics2D>()) p->markDirty();
}

void Collider2D::onDestroy() {
  if (auto* p = world().system<Physics2D>()) p->remove(this);
}

void Collider2D::onTransformSet() {
  // A collider that is its own static body moves with its object.
  if (!ownStatic_) return;
  Vec3 pos = gameObject().position();
  ownStatic_->SetTransform({pos.x, pos.y}, gameObject().rotation().angleZ() * 3.14159265f / 180.0f);
}

Rigidbody2D* Collider2D::attachedBody() const {
  for (SceneObject* o = &gameObject(); o; o = o->parent())
    if (auto* rb = o->getComponent<Rigidbody2D>()) return rb;
  return nullptr;
}

namespace {
b2FixtureDef fixtureDef(const Collider2D& c, const b2Shape* shape) {
  b2FixtureDef d;
  d.shape = shape;
  d.isSensor = c.isTrigger;
  d.friction = c.friction;
  d.restitution = c.restitution;
  d.density = c.density;
  d.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  return d;
}
b2Vec2 v(Vec2 p) { return {p.x, p.y}; }
}  // namespace

void CircleCollider2D::build(b2Body* body, const ShapeFrame& at) {
  b2CircleShape shape;
  shape.m_p = v(at.apply(offset));
  shape.m_radius = radius * std::max(std::fabs(at.scale.x), std::fabs(at.scale.y));
  auto d = fixtureDef(*this, &shape);
  fixtures_.push_back(body->CreateFixture(&d));
}

void BoxCollider2D::build(b2Body* body, const ShapeFrame& at) {
  Vec2 h{size.x * 0.5f, size.y * 0.5f};
  b2Vec2 pts[4] = {v(at.apply(offset + Vec2{-h.x, -h.y})), v(at.apply(offset + Vec2{h.x, -h.y})),
                   v(at.apply(offset + Vec2{h.x, h.y})), v(at.apply(offset + Vec2{-h.x, h.y}))};
  b2PolygonShape shape;
  shape.Set(pts, 4);
  auto d = fixtureDef(*this, &shape);
  fixtures_.push_back(body->CreateFixture(&d));
}

void PolygonCollider2D::build(b2Body* body, const ShapeFrame& at) {
  if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
    world().log().error(gameObject().path() + ": PolygonCollider2D needs 3 to 8 points; it has " +
                        std::to_string(points.size()));
    return;
  }
  std::vector<b2Vec2> pts;
  for (auto p : points) pts.push_back(v(at.apply(offset + p)));
  // Box2D asserts on degenerate outlines, so refuse them here: the area must not vanish.
  float area2 = 0;
  for (size_t i = 0; i < pts.size(); ++i) {
    const b2Vec2& p = pts[i];
    const b2Vec2& q = pts[(i + 1) % pts.size()];
    area2 += p.x * q.y - q.x * p.y;
  }
  if (std::fabs(area2) < 1e-4f) {
    world().log().error(gameObject().path() + ": PolygonCollider2D points do not make a polygon");
    return;
  }
  b2PolygonShape shape;
  shape.Set(pts.data(), static_cast<int32>(pts.size()));
  auto d = fixtureDef(*this, &shape);
  fixtures_.push_back(body->CreateFixture(&d));
}

void EdgeCollider2D::build(b2Body* body, const ShapeFrame& at) {
  if (points.size() < 2) {
    world().log().error(gameObject().path() + ": EdgeCollider2D needs at least 2 points");
    return;
  }
  std::vector<b2Vec2> pts;
  for (auto p : points) pts.push_back(v(at.apply(offset + p)));
  b2ChainShape shape;
  if (loop && pts.size() >= 3)
    shape.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
  else
    shape.CreateChain(pts.data(), static_cast<int32>(pts.size()), pts.front(), pts.back());
  auto d = fixtureDef(*this, &shape);
  fixtures_.push_back(body->CreateFixture(&d));
}

}  // namespace of
