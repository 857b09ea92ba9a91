#pragma once
// Colliders: the shapes of bodies. A collider belongs to the Rigidbody2D on its own object
// or the nearest ancestor; without one it is a static body of its own. Triggers report
// overlaps instead of colliding. Note for scene authors: Box2D reports no contacts between
// two bodies that are both static or kinematic, so a trigger on a wall meets only dynamic bodies.
#include <vector>

#include "platform/core/component.h"

class b2Body;
class b2Fixture;

namespace of {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  Vec2 offset{};
  bool isTrigger = false;
  float friction = 0.2f;
  float restitution = 0.0f;
  float density = 1.0f;

  void awake() override;
  void onActiveChanged(bool) override;
  void onDestroy() override;
  void onTransformSet() override;

  // The Rigidbody2D this collider belongs to, or nullptr for a static body of its own.
  Rigidbody2D* attachedBody() const;
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  BOOST_DESCRIBE_CLASS(Collider2D, (Component), (offset, isTrigger, friction, restitution, density), (), ())

 protected:
  friend class Physics2D;
  // Adds this collider's shapes to body; `at` maps points of the collider's object into the body's frame.
  virtual void build(b2Body* body, const struct ShapeFrame& at) = 0;
  std::vector<b2Fixture*> fixtures_;
  b2Body* ownStatic_ = nullptr;  // when no Rigidbody2D carries the collider
};

// Where a collider's object lies in its body's frame: scale, then rotate, then translate.
struct ShapeFrame {
  Vec2 translation;
  float angleRadians = 0;
  Vec2 scale{1, 1};
  Vec2 apply(Vec2 p) const;
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  BOOST_DESCRIBE_CLASS(CircleCollider2D, (Collider2D), (radius), (), ())

 protected:
  void build(b2Body* body, const ShapeFrame& at) override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  BOOST_DESCRIBE_CLASS(BoxCollider2D, (Collider2D), (size), (), ())

 protected:
  void build(b2Body* body, const ShapeFrame& at) override;
};

// A convex polygon of 3 to 8 points, counter-clockwise or clockwise.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  BOOST_DESCRIBE_CLASS(PolygonCollider2D, (Collider2D), (points), (), ())

 protected:
  void build(b2Body* body, const ShapeFrame& at) override;
};

// A line through two or more points; `loop` closes it.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  bool loop = false;
  BOOST_DESCRIBE_CLASS(EdgeCollider2D, (Collider2D), (points, loop), (), ())

 protected:
  void build(b2Body* body, const ShapeFrame& at) override;
};

}  // namespace of
