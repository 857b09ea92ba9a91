#pragma once
// SaveSystem: ties Data and Data2 to the store. At start it loads all fifty values (a missing
// key keeps the value in memory); every frame it stores 49 of them ("tutorial" belongs to the
// galaxy menu) and recomputes the star totals from the flags. The totals are stored before
// they are recomputed, so the stored totals trail the flags by one further frame.
#include "platform/core/scene_object.h"
#include "progress/progress_writer.h"

namespace of {

class SaveSystem : public Component, public ProgressWriter {
 public:
  void start() override;
  void update() override;
  BOOST_DESCRIBE_CLASS(SaveSystem, (Component), (), (), ())
};

}  // namespace of
