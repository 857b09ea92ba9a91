#pragma once
// SaveSystem: ties Data and Data2 to the store. At start it loads all fifty values (a missing
// key keeps the value in memory); every frame it stores 49 of them ("tutorial" belongs to the
// galaxy menu) and recomputes the star totals from the flags. The totals are stored before
// they are recomputed, so the stored totals trail the flags by one further frame.
//
// A write of a value the store already holds changes nothing, so a frame skips it: while the
// store's version is the one left by this component's last tick, nothing in the store has
// changed since, and each key still holds what was written then. Only values that differ from
// those are written; after any other change to the store, every key is written again. A tick
// that would neither write a key nor change a total (every value as written, the totals as
// last summed) is skipped whole.
#include <array>
#include <cstdint>

#include "platform/core/scene_object.h"
#include "platform/core/store.h"
#include "progress/progress_records.h"
#include "progress/progress_writer.h"

namespace of {

class SaveSystem : public Component, public ProgressWriter {
 public:
  void start() override;
  void update() override;
  BOOST_DESCRIBE_CLASS(SaveSystem, (Component), (), (), ())

 private:
  static constexpr size_t kWritten = 49;
  const Store* writtenTo_ = nullptr;  // the store of the last tick (nullptr: none yet)
  uint64_t writtenVersion_ = 0;        // its version at the end of that tick
  std::array<int32_t, kWritten> written_{};  // what each key held then, in writing order
  // The totals as the last tick recomputed them (the stored ones are those from before).
  std::array<int32_t, kGalaxyCount + 1> summed_{};
};

}  // namespace of
