#pragma once
// A 2D rigid body on Box2D. Units are metres (world units); angles in degrees at this API.
// Bodies of inactive objects take no part in physics.
#include "platform/core/component.h"

class b2Body;

namespace of {

enum class BodyType { Static, Kinematic, Dynamic };
BOOST_DESCRIBE_ENUM(BodyType, Static, Kinematic, Dynamic)

class Rigidbody2D : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 0.0f;  // space: no gravity unless a scene asks for it
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  bool bullet = false;         // continuous collision for small fast bodies
  bool fixedRotation = false;

  // An instant change of momentum applied to the body as a whole (at its centre of mass).
  void addImpulse(Vec2 impulse);
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  float mass() const;
  b2Body* body() const { return body_; }

  void awake() override;
  void onActiveChanged(bool) override;
  void onDestroy() override;
  void onTransformSet() override;

  BOOST_DESCRIBE_CLASS(Rigidbody2D, (Component), (bodyType, gravityScale, linearDamping, angularDamping, bullet, fixedRotation),
                       (), ())

 private:
  friend class Physics2D;
  b2Body* body_ = nullptr;
  mutable class Physics2D* physics_ = nullptr;
  class Physics2D* physics() const;
  b2Body* liveBody() const;  // creates pending bodies first
};

}  // namespace of
