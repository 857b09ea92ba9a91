#pragma once
// A 2D rigid body on Box2D. Units are metres (world units); angles in degrees at this API.
// Bodies of inactive objects take no part in physics.
//
// The body follows its object: a dynamic body writes its pose to the transform after each step
// and is moved (keeping its velocity) when code sets the object's position; a kinematic body is
// driven by velocity towards the pose its transform has, so it can ride on a turning parent; a
// static body is placed where its transform is. The fields may be changed at run time and take
// effect at the next physics step.
#include "platform/core/component.h"

class b2Body;

namespace of {

class Physics2D;
class Collider2D;

enum class BodyType { Static, Kinematic, Dynamic };
BOOST_DESCRIBE_ENUM(BodyType, Static, Kinematic, Dynamic)

class Rigidbody2D final : public Component {
 public:
  BodyType bodyType = BodyType::Dynamic;
  float gravityScale = 0.0f;  // space: no gravity unless a scene asks for it
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;
  bool bullet = false;         // continuous collision for small fast bodies
  bool fixedRotation = false;

  // An instant change of momentum applied to the body as a whole (at its centre of mass).
  // Only dynamic bodies respond; an inactive body keeps the change for when it is active again.
  void addImpulse(Vec2 impulse);
  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second
  void setAngularVelocity(float degreesPerSecond);
  // Sum of the collider densities times their areas (kilograms); 1 for a dynamic body without area.
  float mass() const;
  // Where the simulation has the body now (it can trail the transform of a kinematic body by a step).
  Vec2 bodyPosition() const;
  // The Box2D body (built on first use); nullptr when the world has no physics.
  b2Body* body() const;

  void awake() override;
  void onDestroy() override;
  void onActiveChanged(bool activeInHierarchy) override;
  void onTransformSet(TransformChange change) override;

  BOOST_DESCRIBE_CLASS(Rigidbody2D, (Component), (bodyType, gravityScale, linearDamping, angularDamping, bullet, fixedRotation),
                       (), ())

 private:
  friend class Physics2D;
  // A kinematic body reads its transform before every step, so it hears no notices; the others
  // are moved to where code puts them.
  void refreshHearing() {
    bool hears = bodyType != BodyType::Kinematic;
    hearTransform(hears, hears);
  }
  Physics2D* physics_ = nullptr;
  b2Body* body_ = nullptr;
  bool queued_ = false;        // waiting in the physics system's queue of changes
  bool built_ = false;         // awake has run, the body joins at the next flush
  bool fresh_ = false;         // built since the colliders under it last looked for their body
  bool moved_ = false;         // a static body whose transform was set
  bool restore_ = false;       // was switched off: restore from the transform when back (even within a frame)
  // A field differs from what was last applied. After applyFields the Box2D body holds exactly
  // the applied values (only the physics system sets them, and Box2D never changes them on its
  // own), so while nothing differs here there is nothing to apply.
  bool fieldsChanged() const {
    return appliedType_ != bodyType || appliedGravity_ != gravityScale || appliedLinearDamping_ != linearDamping ||
           appliedAngularDamping_ != angularDamping || appliedBullet_ != bullet || appliedFixedRotation_ != fixedRotation;
  }
  // What was last applied to the Box2D body, so run-time field changes are noticed cheaply.
  BodyType appliedType_ = BodyType::Dynamic;
  float appliedGravity_ = 0, appliedLinearDamping_ = 0, appliedAngularDamping_ = 0;
  bool appliedBullet_ = false, appliedFixedRotation_ = false;
};

}  // namespace of
