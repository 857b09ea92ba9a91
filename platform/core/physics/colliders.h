#pragma once
// Colliders: the shapes of a body. A collider belongs to the Rigidbody2D on its own object or
// the nearest ancestor; without one it is a static body of its own. Sizes are in the collider
// object's local units and follow its scale; `offset` moves the shape in those units.
// Shape fields are read when the collider joins its body (at creation, when its object is
// activated below an active body, or when its transform changes relative to its body).
#include <string>
#include <vector>

#include "platform/core/component.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace of {

class Physics2D;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  Vec2 offset{};
  bool isTrigger = false;    // a sensor: reports trigger-enter, never pushes
  float friction = 0.2f;     // mixed as the square root of the product of both colliders'
  float restitution = 0.0f;  // bounciness 0..1; the larger of both colliders' is used
  float density = 1.0f;      // kilograms per square metre; gives the body its mass

  // What is wrong with the shape fields, naming the field ("radius: must be above 0"); empty when sound.
  virtual std::string problem() const = 0;
  // The Rigidbody2D this collider belongs to (own object or nearest ancestor), or nullptr.
  Rigidbody2D* attachedBody() const;
  bool hasFixtures() const { return !fixtures_.empty(); }

  void awake() override;
  void onDestroy() override;
  void onActiveChanged(bool activeInHierarchy) override;
  void onTransformSet(TransformChange change) override;

  BOOST_DESCRIBE_CLASS(Collider2D, (Component), (offset, isTrigger, friction, restitution, density), (), ())

 protected:
  // Maps a point in this object's local units (offset already added) to the body's frame.
  struct Frame {
    const SceneObject* object;
    Vec2 bodyPosition;
    float bodyCos, bodySin;
    Vec2 toBody(Vec2 local) const;
    float scale() const;  // the larger of the object's x and y scale, for radii
  };
  // Adds this collider's fixtures to body with def's material set; each shape in body coordinates.
  virtual void createShapes(b2Body& body, b2FixtureDef& def, const Frame& frame) = 0;
  void addFixture(b2Body& body, b2FixtureDef& def);

 private:
  friend class Physics2D;
  // Moves and turns matter unless the fixtures are on a body of this very object (they move
  // with it); a new scale always can.
  void refreshHearing();
  Physics2D* physics_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  b2Body* ownBody_ = nullptr;        // the static body of a collider without a Rigidbody2D
  Rigidbody2D* host_ = nullptr;      // the body the fixtures are on (nullptr: ownBody_)
  bool queued_ = false;
  bool built_ = false;
  bool moved_ = false;               // the transform was set since the fixtures were made
  bool reported_ = false;            // the shape problem has been logged
  // Where the shape sat relative to its body when the fixtures were made.
  Vec2 placedAt_{};
  float placedAngle_ = 0;
  Vec3 placedScale_{1, 1, 1};
};

class CircleCollider2D final : public Collider2D {
 public:
  float radius = 0.5f;
  std::string problem() const override;
  BOOST_DESCRIBE_CLASS(CircleCollider2D, (Collider2D), (radius), (), ())

 protected:
  void createShapes(b2Body& body, b2FixtureDef& def, const Frame& frame) override;
};

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  std::string problem() const override;
  BOOST_DESCRIBE_CLASS(BoxCollider2D, (Collider2D), (size), (), ())

 protected:
  void createShapes(b2Body& body, b2FixtureDef& def, const Frame& frame) override;
};

// A convex polygon of 3 to 8 points (Box2D's limit), in any winding.
class PolygonCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  std::string problem() const override;
  BOOST_DESCRIBE_CLASS(PolygonCollider2D, (Collider2D), (points), (), ())

 protected:
  void createShapes(b2Body& body, b2FixtureDef& def, const Frame& frame) override;
};

// A line through two or more points. Without `chain`, each segment is a two-sided edge.
// With `chain`, the points form one smooth Box2D chain, solid only on the right-hand side
// walking from point to point (list them clockwise round an area to keep bodies inside);
// a chain whose last point repeats the first is a closed loop. Edges have no area, so no mass.
class EdgeCollider2D : public Collider2D {
 public:
  std::vector<Vec2> points;
  bool chain = false;
  std::string problem() const override;
  BOOST_DESCRIBE_CLASS(EdgeCollider2D, (Collider2D), (points, chain), (), ())

 protected:
  void createShapes(b2Body& body, b2FixtureDef& def, const Frame& frame) override;
};

}  // namespace of
