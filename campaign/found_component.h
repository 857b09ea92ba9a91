#pragma once
// FoundComponent<T>: what a component reference gave when last read, kept while the reference
// still names the same object and slot and that object lives. A live object never swaps the
// component in a slot (components are only ever added and go with their object), so that is
// what get() would give again; only the object's generation is checked. Once the object is
// gone, or the reference names something else, get() is asked again, which reports an
// empty reference once as always.
#include "platform/core/ref.h"
#include "platform/core/world.h"

namespace of {

template <class T>
class FoundComponent {
 public:
  T* read(const Ref<T>& ref, const World& world) { return look<true>(ref, world); }
  // The same, but an empty reference is passed over silently, as peek() does.
  T* peek(const Ref<T>& ref, const World& world) { return look<false>(ref, world); }

 private:
  template <bool reports>
  T* look(const Ref<T>& ref, const World& world) {
    if (found_ && ref.id() == id_ && ref.slot() == slot_ && world.find(id_)) return found_;
    found_ = reports ? ref.get() : ref.peek();
    id_ = ref.id();
    slot_ = ref.slot();
    return found_;
  }

  T* found_ = nullptr;
  ObjectId id_{};
  int slot_ = -1;
};

}  // namespace of
