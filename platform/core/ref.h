#pragma once
// Ref<T>: a generation-checked handle to a scene object or to a component on one.
// A destroyed object reads as empty. get() on an empty reference returns nullptr and
// logs once which component and field it was, so callers simply skip the action.
#include <cstdint>
#include <type_traits>

namespace of {

class World;
class SceneObject;
class Component;

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;  // 0 never names a live object
  friend bool operator==(ObjectId a, ObjectId b) { return a.index == b.index && a.generation == b.generation; }
  bool empty() const { return generation == 0; }
};

class RefBase {
 public:
  // Where the reference lives, for the one-time warning ("DgragShoot.rb").
  void setSite(const char* owner, const char* field, World* world) {
    owner_ = owner;
    field_ = field;
    if (!world_) world_ = world;
  }
  const char* owner() const { return owner_; }
  const char* field() const { return field_; }
  void clear() {
    ++bindsSoFar_;
    id_ = {};
    slot_ = -1;
    castFrom_ = nullptr;
    castTo_ = nullptr;
    hit_ = nullptr;
    if (world_) stirWorld();
  }
  ObjectId id() const { return id_; }
  int slot() const { return slot_; }
  // Binds to whatever lives at id (and slot -1 for the object itself); used by the scene loader.
  void bindTo(World* w, ObjectId id, int slot) { bindRaw(w, id, slot); }
  // The object the reference points at, or nullptr; never logs.
  SceneObject* object() const;
  // How many times a reference on this thread was bound or cleared (a world lives on one
  // thread): while it stays the same, every reference names what it named before.
  static uint64_t bindsSoFar() { return bindsSoFar_; }

 protected:
  Component* componentAtSlot() const;
  void warnEmpty() const;
  void bindRaw(World* w, ObjectId id, int slot) {
    ++bindsSoFar_;
    if (w) world_ = w;
    id_ = id;
    slot_ = slot;
    warned_ = false;
    castFrom_ = nullptr;
    castTo_ = nullptr;
    hit_ = nullptr;
    if (world_) stirWorld();
  }
  // A reference bound or cleared stirs its world (World::stir): what it names may have changed.
  void stirWorld() const;
  // The target found last, while no object of its world has been released since: an object
  // lives (and keeps its components in their slots) until it is released, so the same lookup
  // would find the same target. nullptr: look it up.
  void* lastHit() const { return hit_ && *releases_ == releasesSeen_ ? hit_ : nullptr; }

  static inline thread_local uint64_t bindsSoFar_ = 1;
  World* world_ = nullptr;
  ObjectId id_{};
  int slot_ = -1;  // component slot on the object; -1 means the object itself
  const char* owner_ = "?";
  const char* field_ = "?";
  mutable bool warned_ = false;
  // The last component found at the slot and what it is as the reference's type. A live
  // object never swaps the component in a slot (components are only ever added), so while
  // the slot holds the same component the cast is the same and needs no dynamic_cast.
  mutable const Component* castFrom_ = nullptr;
  mutable void* castTo_ = nullptr;
  // What the last lookup found, with the world's count of released objects at that moment
  // (set by object() and componentAtSlot() when they find their target).
  mutable void* hit_ = nullptr;
  mutable const uint64_t* releases_ = nullptr;
  mutable uint64_t releasesSeen_ = 0;
};

template <class T>
class Ref : public RefBase {
 public:
  Ref() = default;
  // Binds to a live object or component (nullptr clears).
  Ref(T* target) { set(target); }  // NOLINT: implicit on purpose, like assigning a pointer
  Ref& operator=(T* target) {
    set(target);
    return *this;
  }
  // Copy the target only; the site stays that of this field.
  Ref(const Ref& o) : RefBase() { bindRaw(o.world_, o.id_, o.slot_); }
  Ref& operator=(const Ref& o) {
    if (this != &o) bindRaw(o.world_, o.id_, o.slot_);
    return *this;
  }

  // The target, or nullptr after a one-time warning.
  T* get() const {
    T* t = peek();
    if (!t) warnEmpty();
    return t;
  }
  // The target or nullptr, silently (for runtime code that expects empties).
  T* peek() const {
    if (void* hit = lastHit()) return static_cast<T*>(hit);
    if constexpr (std::is_same_v<T, SceneObject>) {
      SceneObject* o = object();
      hit_ = o;
      return o;
    } else {
      Component* c = componentAtSlot();
      if (!c) {
        hit_ = nullptr;
        return nullptr;
      }
      if (c != castFrom_) {
        castTo_ = dynamic_cast<T*>(c);
        castFrom_ = c;
      }
      hit_ = castTo_;
      return static_cast<T*>(castTo_);
    }
  }
  explicit operator bool() const { return peek() != nullptr; }

  void set(T* target);  // defined in scene_object.h once SceneObject is complete
};

}  // namespace of
