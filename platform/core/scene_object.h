#pragma once
// SceneObject: a named node of the scene tree with a transform, a tag, an active flag and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace of {

class SceneObject {
 public:
  friend class Component;
  SceneObject(World& world, ObjectId id, std::string name) : world_(&world), id_(id), name_(std::move(name)) {}
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  World& world() const { return *world_; }
  ObjectId id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  // "/Orbits/Orbit2/Target3"
  std::string path() const;

  // Activity: own flag, and the effective one (every ancestor active too).
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  SceneObject* findChild(const std::string& name) const;

  // Transform. Local values are relative to the parent.
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  Quat localRotation() const { return localRotation_; }
  void setLocalRotation(Quat q);
  Vec3 localEulerAngles() const { return localRotation_.toEuler(); }
  void setLocalEulerAngles(Vec3 e) { setLocalRotation(Quat::euler(e)); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s);
  Vec3 position() const { return worldTransform().position; }  // world position
  void setPosition(Vec3 world);
  Quat rotation() const { return worldTransform().rotation; }  // world rotation
  void setRotation(Quat world);
  Vec3 lossyScale() const { return worldTransform().scale; }
  // World position, rotation and scale together. Worked out when first asked for after this
  // object or an ancestor moved, and kept until then: an orbit turning moves every target under
  // it, but each target's world pose is computed once however often it is read, and the orbit's
  // own only once for all of them. While no object anywhere has moved since it was last read
  // (one count of moves for the thread), a read is a compare; so is the parent's, when an
  // orbit's targets are read one after another after it turned.
  struct WorldTransform {
    Vec3 position;
    Quat rotation;
    Vec3 scale;
  };
  const WorldTransform& worldTransform() const {
    if (checkedAt_ == movesSoFar_) return worldCache_;
    return refreshWorldTransform();
  }
  // Rotates by Euler angles in degrees about the object's own axes.
  void rotate(Vec3 eulerDegrees);
  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;

  // Survive scene loads (music keeper).
  void keepAcrossLoads() { survivesLoad_ = true; }
  bool survivesLoad() const { return survivesLoad_; }
  bool destroyRequested() const { return destroyRequested_; }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_) {
      if constexpr (std::is_final_v<T>) {
        // Nothing derives from T: a component is one exactly when its type is T. A different
        // hash of the type is a different type, without comparing the names; an equal one is
        // checked in full.
        const Component& comp = *c;
        if (comp.typeHash_ == typeHashOf<T>() && typeid(comp) == typeid(T)) return static_cast<T*>(c.get());
      } else if (auto* t = dynamic_cast<T*>(c.get())) {
        return t;
      }
    }
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->getComponentInChildren<T>()) return t;
    return nullptr;
  }
  // Adds a component built by the caller; the creation hook runs if the object is already live.
  Component& addComponent(std::unique_ptr<Component> c, const ComponentType* type);
  template <class T>
  T& addComponent();

  bool staged() const { return staged_; }
  // typeid(T).hash_code(), worked out once.
  template <class T>
  static size_t typeHashOf() {
    static const size_t hash = typeid(T).hash_code();
    return hash;
  }

 private:
  friend class World;
  friend class SceneBuilder;
  void refreshActive(bool parentActive);
  void notifyTransformSet(TransformChange change);
  // The cached world transform no longer holds (a local value of this object changed).
  void transformChanged(TransformChange change) {
    forgetWorldTransform();
    notifyTransformSet(change);
  }
  void forgetWorldTransform() {
    worldStamp_ = 0;
    ++movesSoFar_;
  }
  const WorldTransform& refreshWorldTransform() const;
  // The kinds of the local and the cached world turn, worked out when first asked for.
  TurnKind localTurnKind() const {
    if (localTurn_ == TurnKind::Unknown) localTurn_ = turnKindOf(localRotation_);
    return localTurn_;
  }
  TurnKind worldTurnKind() const {
    if (worldTurn_ == TurnKind::Unknown) worldTurn_ = turnKindOf(worldCache_.rotation);
    return worldTurn_;
  }
  // Components here and below that hear pose or scale notices went up or down by these.
  void countListeners(int pose, int scale);

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool survivesLoad_ = false;
  bool destroyRequested_ = false;
  bool staged_ = false;  // built by the loader, not yet part of the scene
  // Its place in the world's scene order and the order it was given in (World::rebuildOrder),
  // and whether the world lists it for its next start pass.
  uint32_t orderIndex_ = 0;
  uint64_t orderedAt_ = 0;
  bool startListed_ = false;
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  std::vector<std::unique_ptr<Component>> components_;
  // Components on this object and every object below it that hear pose and scale notices.
  int poseListeners_ = 0;
  int scaleListeners_ = 0;
  // The cached world transform is valid while worldStamp_ is not 0 and the parent's stamp is
  // still the one it was computed from. Stamps are never reused, so a parent that moved (and
  // was worked out again) can never look unchanged.
  mutable WorldTransform worldCache_{};
  mutable TurnKind localTurn_ = TurnKind::Identity;
  mutable TurnKind worldTurn_ = TurnKind::Unknown;
  mutable uint64_t worldStamp_ = 0;
  mutable uint64_t parentStampSeen_ = 0;
  // Local transforms set on this thread (a world lives on one thread), and the count when this
  // object's cache was last found to hold: equal, nothing it depends on can have moved since.
  static inline thread_local uint64_t movesSoFar_ = 1;
  mutable uint64_t checkedAt_ = 0;
};

template <class T>
T* Component::getComponent() const {
  return object_->getComponent<T>();
}

template <class T>
void Ref<T>::set(T* target) {
  if (!target) {
    clear();
    return;
  }
  if constexpr (std::is_same_v<T, SceneObject>) {
    bindRaw(&target->world(), target->id(), -1);
  } else {
    bindRaw(&target->world(), target->gameObject().id(), target->slot());
  }
}

template <class T>
int slotFinder(const SceneObject& o) {
  if constexpr (std::is_same_v<T, SceneObject>) {
    return -1;
  } else {
    const auto& cs = o.components();
    for (size_t i = 0; i < cs.size(); ++i)
      if (dynamic_cast<const T*>(cs[i].get())) return static_cast<int>(i);
    return -2;
  }
}

// Activate or deactivate the object behind a reference; an empty reference is skipped (logged once).
inline void setActive(const Ref<SceneObject>& ref, bool active) {
  if (SceneObject* o = ref.get()) o->setActive(active);
}

}  // namespace of
