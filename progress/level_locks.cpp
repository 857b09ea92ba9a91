/*
 * Opens a galaxy's level buttons as far as the saved progress reaches, and loads a level when one
 * is selected. The counter is filled from the store in start(), and each update() reads it, opens
 * levels to match and passes it on to be stored.
 */
#include "progress/level_locks.h"

#include "platform/core/world.h"

namespace of {

namespace {
using Field = Ref<SceneObject> LevelLocks::*;
// Levels 2 .. 10, in ascending order.
constexpr std::array<Field, 9> kLocks = {&LevelLocks::Lock2, &LevelLocks::Lock3, &LevelLocks::Lock4,
                                         &LevelLocks::Lock5, &LevelLocks::Lock6, &LevelLocks::Lock7,
                                         &LevelLocks::Lock8, &LevelLocks::Lock9, &LevelLocks::Lock10};
// Must keep the order of kLocks, since open() uses one index for both.
constexpr std::array<Field, 9> kButtons = {&LevelLocks::L2, &LevelLocks::L3, &LevelLocks::L4,
                                           &LevelLocks::L5, &LevelLocks::L6, &LevelLocks::L7,
                                           &LevelLocks::L8, &LevelLocks::L9, &LevelLocks::L10};
constexpr int kFirstLockedLevel = 2;
}  // namespace

void LevelLocks::start() { counter_.set(world().store().get(counter_.key, counter_.get())); }

void LevelLocks::update() {
  ValorLevels = counter_.get();
  // Only an exact match opens anything, so a counter below 2 or above kLevelsPerGalaxy changes no
  // lock.
  for (int k = kFirstLockedLevel; k <= kLevelsPerGalaxy; ++k)
    if (ValorLevels == k) open(k);
  stored_.write(world().store(), counter_.storeKey, counter_.get());
}

void LevelLocks::open(int upTo) {
  // For upTo = 4 this is 3, covering Lock2 to Lock4 and L2 to L4.
  const size_t n = static_cast<size_t>(upTo - kFirstLockedLevel + 1);
  for (size_t i = 0; i < n; ++i) setActive(this->*kLocks[i], false);
  for (size_t i = 0; i < n; ++i) setActive(this->*kButtons[i], true);
}

void StarSystem::SelectLevel1() { world().requestLoad(Level); }

}  // namespace of
