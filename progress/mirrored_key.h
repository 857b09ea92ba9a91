#pragma once
// MirroredKey: one store key that its owner writes every frame. After a write the store holds
// the value under the key; while the store's version stays the one that write left, nothing in
// the store has changed since, so writing the same value again would change nothing and is
// skipped. Any other change to the store (another key, a reset, a clear, another store) makes
// the next write a real one. One MirroredKey serves one key.
#include <cstdint>

#include "platform/core/store.h"

namespace of {

class MirroredKey {
 public:
  void write(Store& store, const Store::Key& key, int32_t value) {
    if (&store == store_ && store.version() == version_ && value == value_) return;
    store.set(key, value);
    store_ = &store;
    version_ = store.version();
    value_ = value;
  }

 private:
  const Store* store_ = nullptr;  // none written yet
  uint64_t version_ = 0;
  int32_t value_ = 0;
};

}  // namespace of
