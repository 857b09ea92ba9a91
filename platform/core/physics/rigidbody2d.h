#pragma once
// A 2D rigid body on Box2D. Units are metres (world units); angles in degrees at this API.
// Bodies of inactive objects take no part in physics.
//
// The body follows its object: a dynamic body writes its pose to the transform after each step
// and is moved (keeping its velocity) when code sets the object's position; a kinematic body is
// driven by velocity towards the pose its transform has, so it can ride on a turning parent; a
// static body is placed where its transform is. The fields may be changed at run time and take
// effect at the next physics step.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/core/component.h"
#include "platform/core/reflect_values.h"

class b2Body;

namespace of {

class Physics2D;
class Collider2D;

enum class BodyType { Static, Kinematic, Dynamic };
BOOST_DESCRIBE_ENUM(BodyType, Static, Kinematic, Dynamic)

namespace detail {
inline thread_local uint64_t bodyFieldSets = 0;  // see BodyField
}

// A body's field: read as its value; every assignment (the scene file's reading included) counts
// on the thread, so the physics system looks for fields that changed only after one was set.
// Bodies live with their world on one thread.
template <class T>
class BodyField {
 public:
  constexpr explicit BodyField(T v) : value_(v) {}
  BodyField(const BodyField&) = default;
  BodyField& operator=(const BodyField& other) { return *this = other.value_; }
  BodyField& operator=(T v) {
    value_ = v;
    ++detail::bodyFieldSets;
    return *this;
  }
  operator T() const { return value_; }

 private:
  T value_;
};
// Assignments to any body's fields on this thread so far.
inline uint64_t bodyFieldSetsSoFar() { return detail::bodyFieldSets; }

template <class T>
bool readValue(BodyField<T>& out, const nlohmann::json& j, ValueReader& r) {
  T v = out;
  if (!readValue(v, j, r)) return false;
  out = v;
  return true;
}
template <class T>
nlohmann::json writeValue(const BodyField<T>& f) {
  return writeValue(static_cast<T>(f));
}

class Rigidbody2D final : public Component {
 public:
  BodyField<BodyType> bodyType{BodyType::Dynamic};
  BodyField<float> gravityScale{0.0f};  // space: no gravity unless a scene asks for it
  BodyField<float> linearDamping{0.0f};
  BodyField<float> angularDamping{0.05f};
  BodyField<bool> bullet{false};  // continuous collision for small fast bodies
  BodyField<bool> fixedRotation{false};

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
  // The six fields and their applied copies lie alike, one after another (checked in
  // checkFieldLayout), so this is one compare of their bytes. Where the bytes differ but the
  // values are equal (+0 and -0), applyFields compares the values again and sets nothing; equal
  // bytes are equal values, or the same NaN, which setting again would leave as it is.
  static constexpr size_t kFieldBytes = sizeof(BodyType) + 3 * sizeof(float) + 2 * sizeof(bool);
  bool fieldsChanged() const { return std::memcmp(&bodyType, &appliedType_, kFieldBytes) != 0; }
  static void checkFieldLayout();
  // What was last applied to the Box2D body, so run-time field changes are noticed cheaply.
  BodyType appliedType_ = BodyType::Dynamic;
  float appliedGravity_ = 0, appliedLinearDamping_ = 0, appliedAngularDamping_ = 0;
  bool appliedBullet_ = false, appliedFixedRotation_ = false;
};

// offsetof of a class with virtual functions is conditionally supported; both compilers take it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
inline void Rigidbody2D::checkFieldLayout() {
  static_assert(sizeof(BodyField<BodyType>) == sizeof(BodyType) && sizeof(BodyField<float>) == sizeof(float) &&
                    sizeof(BodyField<bool>) == sizeof(bool),
                "a field is its value's bytes");
  constexpr size_t fields = offsetof(Rigidbody2D, bodyType), applied = offsetof(Rigidbody2D, appliedType_);
  static_assert(offsetof(Rigidbody2D, fixedRotation) + sizeof(bool) - fields == kFieldBytes,
                "the six fields lie one after another");
  static_assert(offsetof(Rigidbody2D, gravityScale) - fields == offsetof(Rigidbody2D, appliedGravity_) - applied &&
                    offsetof(Rigidbody2D, linearDamping) - fields == offsetof(Rigidbody2D, appliedLinearDamping_) - applied &&
                    offsetof(Rigidbody2D, angularDamping) - fields == offsetof(Rigidbody2D, appliedAngularDamping_) - applied &&
                    offsetof(Rigidbody2D, bullet) - fields == offsetof(Rigidbody2D, appliedBullet_) - applied &&
                    offsetof(Rigidbody2D, fixedRotation) - fields == offsetof(Rigidbody2D, appliedFixedRotation_) - applied,
                "the applied copies lie as the fields do");
}
#pragma GCC diagnostic pop

}  // namespace of
